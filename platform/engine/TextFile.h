#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// The whole file as bytes, read no further than `maxBytes`, so that a huge file or an endless one (/dev/zero)
// is refused instead of filling the memory. Each kind of file states its own limit beside its reader.
// What is not a regular file is refused as it is opened (RegularFile.h). Throws ArgumentError naming `paramName`:
// "<file>: the file cannot be read", "<file>: is a folder, not a file", "<file>: is a named pipe (FIFO), not a file",
// "<file>: the file is larger than <maxBytes> bytes".
std::string ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes, const char* paramName = "file");

}  // namespace engine
