#include "platform/engine/TextFile.h"

#include "platform/engine/Errors.h"
#include "platform/engine/RegularFile.h"

namespace engine {

std::string ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes, const char* paramName) {
    const std::string name = file.generic_string();
    BoundedRead read = ReadRegularFile(file, maxBytes);
    switch (read.refusal) {
        case FileRefusal::None:
            return std::move(read.bytes);
        case FileRefusal::NotAFile:
            throw ArgumentError(name + ": is " + read.standing + ", not a file", paramName);
        case FileRefusal::TooLarge:
            throw ArgumentError(name + ": the file is larger than " + std::to_string(maxBytes) + " bytes", paramName);
        case FileRefusal::CannotOpen:
        case FileRefusal::ReadFailed:
            break;
    }
    throw ArgumentError(name + ": the file cannot be read", paramName);
}

}  // namespace engine
