/*
 * Reads a CSV table of texts and answers lookups in the current language. Load reads the file and
 * hands its bytes to Parse, which checks the header and then every row before returning a table,
 * so a bad file yields an exception and no partial table. Each key holds its texts in the order of
 * languages_, and current_ indexes both; SetLanguage is what moves it. FormatText works on any
 * pattern and needs no table.
 */
#include "platform/ui/LocalizationTable.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/RegularFile.h"
#include "platform/ui/Csv.h"

namespace toolkit {

namespace {

constexpr std::string_view KEY_COLUMN = "KEY";

[[noreturn]] void Fail(std::string_view source, int line, const std::string& problem) {
    throw engine::FormatError(std::string(source) + ":" + std::to_string(line) + ": " + problem);
}

// The placeholder's number, or -1 when the text between the braces is not a plain number.
long PlaceholderIndex(std::string_view digits) {
    // Nine digits at most, so the largest value, 999999999, fits a 32-bit long and the sum below
    // cannot overflow. Leading zeros are accepted: "007" gives 7.
    if (digits.empty() || digits.size() > 9) {
        return -1;
    }
    long index = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return -1;
        }
        index = index * 10 + (c - '0');
    }
    return index;
}

}  // namespace

LocalizationTable LocalizationTable::Load(const std::filesystem::path& file) {
    const engine::BoundedRead read = engine::ReadRegularFile(file, MAX_FILE_SIZE);
    std::string problem;
    // Every refusal either returns or sets the problem text, which the exception below puts after
    // the file's name.
    switch (read.refusal) {
        case engine::FileRefusal::None:
            return Parse(read.bytes, file.string());
        case engine::FileRefusal::NotAFile:
            problem = "it is " + read.standing + ", not a file";
            break;
        case engine::FileRefusal::TooLarge:
            problem = "it is larger than " + std::to_string(MAX_FILE_SIZE) + " bytes";
            break;
        case engine::FileRefusal::CannotOpen:
        case engine::FileRefusal::ReadFailed:
            problem = std::strerror(read.error);
            break;
    }
    throw engine::ArgumentError("Cannot read the localisation table '" + file.string() + "': " + problem + ".", "file");
}

LocalizationTable LocalizationTable::Parse(std::string_view csv, std::string_view sourceName) {
    const std::vector<CsvRecord> records = ParseCsv(csv, sourceName);
    if (records.empty()) {
        Fail(sourceName, 1, "the header row \"KEY,<language>,...\" is missing");
    }
    const CsvRecord& header = records.front();
    if (header.fields.front() != KEY_COLUMN) {
        Fail(sourceName, header.line, "the header must start with KEY, not '" + header.fields.front() + "'");
    }
    if (header.fields.size() < 2) {
        Fail(sourceName, header.line, "the header names no language");
    }

    LocalizationTable table;
    table.source_ = sourceName;
    for (std::size_t column = 1; column < header.fields.size(); ++column) {
        const std::string& language = header.fields[column];
        if (language.empty()) {
            Fail(sourceName, header.line, "language " + std::to_string(column) + " has no name");
        }
        for (const std::string& known : table.languages_) {
            if (known == language) {
                Fail(sourceName, header.line, "language '" + language + "' appears twice");
            }
        }
        table.languages_.push_back(language);
    }

    // The views point at strings inside records, which outlives this map. It exists to name the
    // line of the first definition, which texts_ does not keep.
    std::map<std::string_view, int> keyLines;
    for (std::size_t row = 1; row < records.size(); ++row) {
        const CsvRecord& record = records[row];
        // Equal field counts give each key exactly one text per language; Get indexes with
        // current_ unchecked because of this.
        if (record.fields.size() != header.fields.size()) {
            Fail(sourceName, record.line,
                 std::to_string(record.fields.size()) + " fields where the header has " +
                     std::to_string(header.fields.size()));
        }
        const std::string& key = record.fields.front();
        if (key.empty()) {
            Fail(sourceName, record.line, "the key is empty");
        }
        if (const auto [earlier, added] = keyLines.emplace(key, record.line); !added) {
            Fail(sourceName, record.line,
                 "key '" + key + "' is already defined on line " + std::to_string(earlier->second));
        }
        // The key's own field is left out, so PLAY,Играть,Play stores two texts and index 0 is the
        // first language of the header.
        table.texts_.emplace(key, std::vector<std::string>(record.fields.begin() + 1, record.fields.end()));
    }
    return table;
}

std::string LocalizationTable::Get(std::string_view key) const {
    if (const auto found = texts_.find(key); found != texts_.end()) {
        return found->second[current_];
    }
    // The set remembers reported keys, and emplace tells whether this one is new. It changes even
    // though Get is const, so threads sharing a table need a lock around lookups.
    if (reportedMissing_.emplace(key).second) {
        engine::Log::Warning("Localisation key '" + std::string(key) + "' is missing from '" + source_ +
                             "'; the key is shown instead.");
    }
    return std::string(key);
}

// Names are compared exactly, case included. An unknown name throws before current_ is touched, so
// the previous language stays.
void LocalizationTable::SetLanguage(std::string_view language) {
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        if (languages_[i] == language) {
            current_ = i;
            return;
        }
    }
    std::string known;
    for (const std::string& name : languages_) {
        known += (known.empty() ? "" : ", ") + name;
    }
    throw engine::ArgumentError(
        "Unknown language '" + std::string(language) + "': the localisation table '" + source_ + "' has " + known + ".",
        "language");
}

// One pass from left to right: inserted arguments are not scanned again, so an argument that
// itself contains "{1}" appears as written.
std::string LocalizationTable::FormatText(std::string_view pattern, std::span<const std::string> arguments) {
    std::string text;
    text.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" whatever the
        // arguments are.
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            text += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos) {
                const long index = PlaceholderIndex(pattern.substr(i + 1, close - i - 1));
                if (index >= 0 && static_cast<std::size_t>(index) < arguments.size()) {
                    text += arguments[static_cast<std::size_t>(index)];
                    i = close + 1;
                    continue;
                }
            }
        }
        // A brace that starts no usable placeholder is copied alone and the scan goes on right
        // behind it. In "{a {0}" the text up to the first closing brace is not a number, so "{a "
        // is kept and {0} is still replaced.
        text += c;
        ++i;
    }
    return text;
}

}  // namespace toolkit
