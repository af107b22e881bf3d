/*
 * Parses content text into key-ordered JSON and words values and list positions for error
 * messages.
 */
#include "platform/engine/content/JsonText.h"

#include "platform/engine/JsonParse.h"

namespace engine {

std::optional<Json> ParseJson(const std::string& text, std::string& problem) {
    return ParseJsonText<Json>(text, problem);
}

std::string Describe(const Json& value) {
    constexpr std::size_t kLongest = 60;
    std::string text = value.dump();
    // A longer dump keeps its first 57 bytes plus the dots, 60 in all.
    if (text.size() > kLongest)
        text = text.substr(0, kLongest - 3) + "...";
    return text;
}

std::string ListPosition(std::size_t index) {
    std::string text = "[";
    text += std::to_string(index);
    text += ']';
    return text;
}

}  // namespace engine
