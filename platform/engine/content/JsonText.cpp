#include "platform/engine/content/JsonText.h"

namespace engine {

namespace {

// Line and column of a byte offset; nlohmann counts the offending character as read, so the offset is 1-based.
std::string LineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<Json> ParseJson(const std::string& text, std::string& problem) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The library's text reads "[json.exception.parse_error.101] parse error at line 3, column 5: <reason>".
        const std::string what = e.what();
        const std::size_t at = what.find("at line ");
        problem = at != std::string::npos ? "bad JSON " + what.substr(at)
                                          : "bad JSON at " + LineAndColumn(text, e.byte) + ": " + what;
        return std::nullopt;
    }
}

std::string Describe(const Json& value) {
    constexpr std::size_t kLongest = 60;
    std::string text = value.dump();
    if (text.size() > kLongest)
        text = text.substr(0, kLongest - 3) + "...";
    return text;
}

}  // namespace engine
