#pragma once

#include <cstddef>
#include <filesystem>

#include "platform/render/Image.h"

namespace render {

// PNG files of screenshots, and reading them back (tests, tools).
class PngFile {
public:
    // Throws ArgumentError for an image whose size and bytes disagree, InvalidOperationError naming the file
    // when it cannot be written.
    static void Write(const std::filesystem::path& file, const Image& image);
    // Any PNG, as RGBA. Throws FormatError naming the file when it cannot be read or is not an image.
    // A picture wider or taller than `maxSide` is refused from its header, before it is decoded.
    static Image Read(const std::filesystem::path& file, int maxSide = 1 << 16);
    // A file larger than this is refused before it is decoded.
    static constexpr std::size_t MAX_FILE_SIZE = 64 * 1024 * 1024;
};

}  // namespace render
