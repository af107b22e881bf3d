#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

// A picture in memory: 8-bit RGBA, rows top first, as PNG files and screenshots hold it.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    struct Pixel {
        std::uint8_t r, g, b, a;
        bool operator==(const Pixel&) const = default;
    };
    // x from the left, y from the top. Throws IndexOutOfRangeError outside the picture.
    Pixel At(int x, int y) const;
    bool Valid() const { return width > 0 && height > 0 && rgba.size() == ByteCount(width, height); }
    static std::size_t ByteCount(int width, int height) {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
};

}  // namespace render
