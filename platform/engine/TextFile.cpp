#include "platform/engine/TextFile.h"

#include <fstream>
#include <iterator>

#include "platform/engine/Errors.h"

namespace engine {

std::string ReadTextFile(const std::filesystem::path& file, const char* paramName) {
    std::ifstream in(file, std::ios::binary);
    if (in) {
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.bad())
            return text;
    }
    throw ArgumentError(file.generic_string() + ": the file cannot be read", paramName);
}

}  // namespace engine
