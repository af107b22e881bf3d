#pragma once

#include <charconv>
#include <concepts>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// Texts by key in every language of the game, read from a CSV file (UTF-8, RFC 4180 quoting):
//
//     KEY,RU,EN
//     PLAY,Играть,Play
//     GREETING,"Привет, {0}!","Hello, {0}!"
//
// The header names the languages in their order; each further row is one key and its text in each language.
class LocalizationTable {
public:
    // Throws engine::FormatError "<file>:<line>: <what is wrong>" for a bad table (a row whose field count
    // differs from the header's, an empty or repeated key or language, a quote left open, text that is not
    // UTF-8), and engine::ArgumentError when the file cannot be read, is not a regular file or is larger than
    // MAX_FILE_SIZE (the game's table is a small fraction of it).
    static LocalizationTable Load(const std::filesystem::path& file);
    static constexpr std::size_t MAX_FILE_SIZE = 4 * 1024 * 1024;
    // The same from text; sourceName stands for the file in errors and in the log.
    static LocalizationTable Parse(std::string_view csv, std::string_view sourceName);

    // The key's text in the current language. A key the table does not have gives the key itself, so that the
    // screen shows what is missing; the log tells it once per key.
    std::string Get(std::string_view key) const;

    // The key's text with {0}, {1}, ... replaced by the arguments (texts, integers, floating-point numbers);
    // see FormatText.
    template <class... Args>
    std::string Format(std::string_view key, const Args&... args) const {
        const std::string arguments[] = {std::string(), ToText(args)...};
        return FormatText(Get(key), std::span<const std::string>(arguments).subspan(1));
    }

    bool HasKey(std::string_view key) const { return texts_.find(key) != texts_.end(); }

    // The first language of the header until another is set.
    const std::string& Language() const { return languages_[current_]; }
    // Throws engine::ArgumentError naming a language the table does not have.
    void SetLanguage(std::string_view language);
    // In the header's order.
    const std::vector<std::string>& KnownLanguages() const { return languages_; }

    // Replaces {n} with the n-th argument. A placeholder without its argument, or any other text in braces,
    // stays as it is; "{{" and "}}" stand for "{" and "}".
    static std::string FormatText(std::string_view pattern, std::span<const std::string> arguments);

private:
    LocalizationTable() = default;

    static std::string ToText(std::string_view text) { return std::string(text); }
    template <class Number>
    requires(std::integral<Number> || std::floating_point<Number>) &&
        (!std::same_as<Number, bool>)&&(!std::same_as<Number, char>)static std::string ToText(Number number) {
        char text[64];
        const auto end = std::to_chars(text, text + sizeof text, number).ptr;
        return std::string(text, end);
    }

    std::string source_;
    std::vector<std::string> languages_;
    std::map<std::string, std::vector<std::string>, std::less<>> texts_;
    std::size_t current_ = 0;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace toolkit
