#include "platform/engine/TextFile.h"

#include <algorithm>
#include <fstream>

#include "platform/engine/Errors.h"

namespace engine {

std::string ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes, const char* paramName) {
    const std::string name = file.generic_string();
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored))
        throw ArgumentError(name + ": is a folder, not a file", paramName);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ArgumentError(name + ": the file cannot be read", paramName);
    // One byte past the limit tells a file that is too large from one that is just at it, whatever its size claims.
    std::string text;
    constexpr std::size_t CHUNK = 64 * 1024;
    while (in && text.size() <= maxBytes) {
        const std::size_t start = text.size();
        text.resize(start + std::min(CHUNK, maxBytes + 1 - start));
        in.read(text.data() + start, static_cast<std::streamsize>(text.size() - start));
        text.resize(start + static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        throw ArgumentError(name + ": the file cannot be read", paramName);
    if (text.size() > maxBytes)
        throw ArgumentError(name + ": the file is larger than " + std::to_string(maxBytes) + " bytes", paramName);
    return text;
}

}  // namespace engine
