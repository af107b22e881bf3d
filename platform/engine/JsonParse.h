#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one way the engine turns text into JSON: every reader (content, animation controllers, input scripts, stored
// preferences, plain records) goes through it, so no error of the JSON library ever escapes a reader and no text can
// nest deep enough to overflow the stack of whoever walks the result.
// For use inside platform .cpp files only: it lets the JSON library through.

// Deepest nesting of arrays and objects a text may have. Content needs a few dozen levels (an object's children are
// two levels each); deeper text is refused before anything is built.
inline constexpr std::size_t JSON_MAX_DEPTH = 256;

// The value, or none with `problem` set to what is wrong and where, without the file name, e.g.
//   "bad JSON at line 3, column 5: syntax error while parsing value - invalid literal; last read: 'tru'"
//   "bad JSON at line 1, column 2: the number 1e309 is outside the range of a double"
//   "bad JSON at line 40, column 257: nested deeper than 256 levels"
// Never throws an error of the JSON library.
template <class Json>
std::optional<Json> ParseJsonText(std::string_view text, std::string& problem);

// The value, or FormatError "<source>: <problem>".
template <class Json>
Json ParseJsonTextOrThrow(std::string_view text, const std::string& source);

extern template std::optional<nlohmann::json> ParseJsonText(std::string_view, std::string&);
extern template std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view, std::string&);
extern template nlohmann::json ParseJsonTextOrThrow(std::string_view, const std::string&);
extern template nlohmann::ordered_json ParseJsonTextOrThrow(std::string_view, const std::string&);

}  // namespace engine
