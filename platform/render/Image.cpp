/*
 * Looks up single pixels, checking the coordinates against the stated size and not against the
 * length of `rgba`.
 */
#include "platform/render/Image.h"

#include <string>

#include "platform/engine/Errors.h"

namespace render {

Image::Pixel Image::At(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= height) {
        throw engine::IndexOutOfRangeError("Pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                           ") is outside the " + std::to_string(width) + " x " +
                                           std::to_string(height) + " image.");
    }
    // Widened before multiplying so large pictures don't overflow int; in a 5-wide image (2, 1)
    // starts at byte 28.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

}  // namespace render
