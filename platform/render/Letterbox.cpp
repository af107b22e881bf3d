/*
 * Fits the picture into the drawable and maps window points into it, flipping y.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace render {

Viewport Letterbox(int width, int height, float aspect) {
    if (width <= 0 || height <= 0) {
        return {0, 0, 0, 0};
    }
    // Written as a negation so that NaN takes this branch along with 0 and negatives.
    if (!(aspect > 0)) {
        return {0, 0, width, height};
    }
    int w = width;
    int h = height;
    // 1920 x 1080 at aspect 4/3 is too wide: w becomes 1440, with 240-pixel bars left and right.
    if (static_cast<double>(width) / height > aspect) {
        w = std::max(1, static_cast<int>(std::lround(height * static_cast<double>(aspect))));
    } else {
        h = std::max(1, static_cast<int>(std::lround(width / static_cast<double>(aspect))));
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
}

engine::Vector2 PicturePoint(const Viewport& picture, int drawableHeight, float x, float yDown) {
    return {x - static_cast<float>(picture.x),
            static_cast<float>(drawableHeight) - yDown - static_cast<float>(picture.y)};
}

}  // namespace render
