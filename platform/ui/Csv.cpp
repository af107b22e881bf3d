/*
 * Turns CSV text into records. ParseCsv drops a byte order mark, refuses text that is not UTF-8
 * and hands the rest to a Reader, whose methods share one position and one line counter. Records
 * calls Record for a row, and Record calls QuotedField or PlainField for a field; each field
 * method leaves the position on the comma, line break or end that follows it. Problems are thrown
 * through Fail with the source and a line.
 */
#include "platform/ui/Csv.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/Errors.h"

namespace toolkit {

namespace {

[[noreturn]] void Fail(std::string_view source, int line, std::string_view problem) {
    throw engine::FormatError(std::string(source) + ":" + std::to_string(line) + ": " + std::string(problem));
}

// Where the first byte that does not belong to a well-formed UTF-8 sequence is, or npos.
std::size_t FirstInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 are left out because they could only begin overlong forms. They, a
        // continuation byte with no lead before it, and leads above 0xF4 end in the last branch.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
            high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
        } else {
            return i;
        }
        // A sequence cut off by the end of the text is reported at its lead byte. The check also
        // keeps text[i + k] below within range.
        if (i + length > text.size()) {
            return i;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            // Only the second byte can have a narrowed range: E0 9F 80 is refused at 9F, while E0
            // A0 80 passes.
            const unsigned char min = k == 1 ? low : 0x80;
            const unsigned char max = k == 1 ? high : 0xBF;
            if (byte < min || byte > max) {
                return i;
            }
        }
        i += length;
    }
    return std::string_view::npos;
}

class Reader {
public:
    Reader(std::string_view text, std::string_view source) : text_(text), source_(source) {}

    std::vector<CsvRecord> Records() {
        std::vector<CsvRecord> records;
        while (i_ < text_.size()) {
            // A break where a record would start is an empty line. It is still counted, so the
            // records after it keep the right line numbers.
            if (const std::size_t lineBreak = LineBreakAt(i_)) {
                i_ += lineBreak;
                ++line_;
                continue;
            }
            records.push_back(Record());
        }
        return records;
    }

private:
    // The length of the line break at the position: 1 for LF, 2 for CRLF, 0 for none.
    std::size_t LineBreakAt(std::size_t at) const {
        if (at < text_.size() && text_[at] == '\n') {
            return 1;
        }
        // A CR without an LF gives 0, so it stays in the field as an ordinary character.
        return at + 1 < text_.size() && text_[at] == '\r' && text_[at + 1] == '\n' ? 2 : 0;
    }

    bool AtFieldEnd() const { return i_ >= text_.size() || text_[i_] == ',' || LineBreakAt(i_) != 0; }

    CsvRecord Record() {
        // The line is taken before any field is read, since a quoted field may move line_ on.
        CsvRecord record{{}, line_};
        for (;;) {
            record.fields.push_back(i_ < text_.size() && text_[i_] == '"' ? QuotedField() : PlainField());
            if (i_ < text_.size() && text_[i_] == ',') {
                // After a comma another field is always read, even at the end of the text: "a,"
                // gives two fields, the second empty.
                ++i_;
                continue;
            }
            if (const std::size_t lineBreak = LineBreakAt(i_)) {
                i_ += lineBreak;
                ++line_;
            }
            return record;
        }
    }

    std::string PlainField() {
        const std::size_t start = i_;
        while (!AtFieldEnd()) {
            ++i_;
        }
        return std::string(text_.substr(start, i_ - start));
    }

    std::string QuotedField() {
        // Kept because line_ advances with each break inside the quotes, while the error should
        // point at the opening quote.
        const int opened = line_;
        std::string field;
        ++i_;
        for (;;) {
            if (i_ >= text_.size()) {
                Fail(source_, opened, "a quoted field is not closed");
            }
            if (text_[i_] == '"') {
                // A doubled quote has to be tested before a closing one: "a""b" in the text reads
                // as a"b.
                if (i_ + 1 < text_.size() && text_[i_ + 1] == '"') {
                    field += '"';
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            if (const std::size_t lineBreak = LineBreakAt(i_)) {
                field += '\n';
                i_ += lineBreak;
                ++line_;
                continue;
            }
            field += text_[i_++];
        }
        // Only a comma, a line break or the end may follow the closing quote, so even a space
        // before the comma is refused.
        if (!AtFieldEnd()) {
            Fail(source_, line_, "text after the closing quote of a field");
        }
        return field;
    }

    // Both are views, so the caller's text must outlive the Reader; the fields it returns are
    // copies.
    std::string_view text_;
    std::string_view source_;
    std::size_t i_ = 0;
    int line_ = 1;
};

}  // namespace

std::vector<CsvRecord> ParseCsv(std::string_view text, std::string_view sourceName) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
        text.remove_prefix(BYTE_ORDER_MARK.size());
    }
    if (const std::size_t invalid = FirstInvalidUtf8(text); invalid != std::string_view::npos) {
        // LF and CRLF each hold one '\n', so this count agrees with the Reader's line numbers.
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(invalid), '\n');
        Fail(sourceName, static_cast<int>(line), "the text is not UTF-8");
    }
    return Reader(text, sourceName).Records();
}

}  // namespace toolkit
