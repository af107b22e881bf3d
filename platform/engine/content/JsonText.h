#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Content keeps the order of its keys, so that errors come in the order they stand in the file.
using Json = nlohmann::ordered_json;

// Parses content text (JsonParse.h). What is wrong comes back in `problem` with its line and column: bad syntax,
// a number beyond the range of a double, nesting deeper than JSON_MAX_DEPTH.
std::optional<Json> ParseJson(const std::string& text, std::string& problem);

// A value as it stands in the file, shortened for messages: "\"ten\"", "[1,2]".
std::string Describe(const Json& value);

// A list position as messages show it: "[3]". Built by appending: GCC 12 reports a false -Wrestrict inside
// libstdc++ for a one-letter literal put before a temporary string.
std::string ListPosition(std::size_t index);

}  // namespace engine
