#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Every file the program reads or appends to is opened here, so that nothing a user puts in a file's place can hold
// it: a named pipe would wait for a writer, a device would never end. What is not a regular file is refused as it is
// opened (with O_NONBLOCK, so that opening a pipe never waits), and what is opened is checked again with fstat.

// Why a file was not read, for each caller to say in its own words.
enum class FileRefusal { None, CannotOpen, NotAFile, TooLarge, ReadFailed };

struct FileOpening {
    int fd = -1;  // blocking again once opened; the caller closes it
    FileRefusal refusal = FileRefusal::None;
    int error = 0;         // errno for CannotOpen and ReadFailed
    std::string standing;  // for NotAFile: "a folder", "a named pipe (FIFO)", "a socket", "a device", ...
};

// `flags` as for open(2): O_RDONLY, or O_WRONLY | O_APPEND | O_CREAT.
FileOpening OpenRegularFile(const std::filesystem::path& file, int flags, unsigned mode = 0644);

struct BoundedRead {
    std::string bytes;
    FileRefusal refusal = FileRefusal::None;
    int error = 0;
    std::string standing;
};

// The whole file, read no further than one byte past `maxBytes` (TooLarge then), whatever its size claims.
BoundedRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
