#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The whole file as bytes; a file that cannot be read is an ArgumentError "<file>: the file cannot be read" naming
// `paramName`.
std::string ReadTextFile(const std::filesystem::path& file, const char* paramName = "file");

}  // namespace engine
