/*
 * Turns UTF-8 text into measured lines. LayOutText() decodes the whole text to code points, splits
 * it at line breaks and, when a width is given, wraps each paragraph; the lines are encoded back
 * to UTF-8. Widths come from the measure passed in, and TextMeasure holds the one that callers
 * share.
 */
#include "platform/ui/widgets/TextMeasure.h"

namespace toolkit {

namespace {

// Not owned: an installed measure must stay alive until another, or null, is installed.
const ITextMeasure* installed = nullptr;

constexpr char32_t kReplacement = 0xFFFD;

// Expects a valid code point, which DecodeUtf8() ensures. The lead byte tells the length and each
// following byte carries six bits: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

float WidthOf(std::u32string_view text, float fontSize, const ITextMeasure& measure) {
    float width = 0;
    for (char32_t c : text)
        width += measure.Advance(c, fontSize);
    return width;
}

// Rounding in the sums must not push a word that exactly fits onto the next line.
constexpr float kSlack = 1e-3f;

// Greedy wrapping: each pass takes a run of spaces and the word after it, and puts them on the
// current line if both fit. With advances of 1 and a width of 5, "ab cd ef" becomes "ab cd" and
// "ef".
void LayOutParagraph(std::u32string_view text, float fontSize, float maxWidth, const ITextMeasure& measure,
                     std::vector<TextLine>& lines) {
    std::u32string line;
    float lineWidth = 0;
    auto emit = [&] {
        lines.push_back({Encode(line), lineWidth});
        line.clear();
        lineWidth = 0;
    };
    std::size_t i = 0;
    // Tells an empty line made by a break from the empty line at the paragraph's start, which
    // keeps its leading spaces.
    bool wrapped = false;
    while (i < text.size()) {
        std::size_t wordStart = i;
        while (wordStart < text.size() && text[wordStart] == U' ')
            ++wordStart;
        std::size_t wordEnd = wordStart;
        while (wordEnd < text.size() && text[wordEnd] != U' ')
            ++wordEnd;
        const std::u32string_view spaces = text.substr(i, wordStart - i);
        const std::u32string_view word = text.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;
        const float spacesWidth = WidthOf(spaces, fontSize, measure);
        const float wordWidth = WidthOf(word, fontSize, measure);
        if (!line.empty() && lineWidth + spacesWidth + wordWidth > maxWidth + kSlack) {
            emit();
            wrapped = true;
        } else if (!(line.empty() && wrapped)) {
            // Spaces at the start of a line that a break made are dropped; those the text starts with are kept.
            line += spaces;
            lineWidth += spacesWidth;
        }
        // A word wider than a whole line is split between characters: "abcdefg" at width 5 gives
        // "abcde" and "fg". The test for an empty line lets each line take at least one character,
        // even one wider than the limit.
        for (char32_t c : word) {
            const float advance = measure.Advance(c, fontSize);
            if (!line.empty() && lineWidth + advance > maxWidth + kSlack) {
                emit();
                wrapped = true;
            }
            line += c;
            lineWidth += advance;
        }
    }
    // Also runs for an empty paragraph, so a blank line in the text keeps its place.
    emit();
}

}  // namespace

float FixedAdvanceMeasure::Advance(char32_t /*codePoint*/, float fontSize) const {
    return fontSize * ADVANCE;
}

// Null goes back to the fixed-advance measure.
void TextMeasure::Use(const ITextMeasure* measure) {
    installed = measure;
}

const ITextMeasure& TextMeasure::Current() {
    static const FixedAdvanceMeasure fixed;
    return installed != nullptr ? *installed : fixed;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Stays 0 for a byte that cannot start a sequence, such as a stray continuation byte.
        int length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1, c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, c = lead & 0x07;
        }
        // The length is checked before the following bytes are read, so a sequence cut off by the
        // end of the text is never read past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by sequence length. C0 80 decodes to 0, below the 0x80 that two
        // bytes must reach, so it is rejected.
        valid = valid && c >= kSmallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (!valid) {
            out += kReplacement;
            // Only one byte is skipped, so a valid character right after a broken sequence is
            // still decoded. A cut-off E2 82 gives two replacement characters.
            ++i;
            continue;
        }
        out += c;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::vector<TextLine> LayOutText(std::string_view text, float fontSize, float maxWidth, const ITextMeasure& measure) {
    std::vector<TextLine> lines;
    const std::u32string all = DecodeUtf8(text);
    std::u32string_view rest = all;
    while (true) {
        // Without a line break, end is npos and substr takes all the rest.
        const std::size_t end = rest.find(U'\n');
        const std::u32string_view paragraph = rest.substr(0, end);
        if (maxWidth > 0)
            LayOutParagraph(paragraph, fontSize, maxWidth, measure, lines);
        else
            lines.push_back({Encode(paragraph), WidthOf(paragraph, fontSize, measure)});
        if (end == std::u32string_view::npos)
            break;
        // Text ending in a line break leaves an empty rest, which still gives a line: "a\n" makes
        // two, and empty text makes one.
        rest.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace toolkit
