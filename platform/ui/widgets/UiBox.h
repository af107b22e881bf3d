#pragma once

#include <algorithm>

#include "platform/engine/Math.h"

namespace toolkit {

// An axis-aligned rectangle: x and y are its bottom-left corner (y up, like screen points), then its size.
struct UiBox {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    engine::Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Empty() const { return width <= 0 || height <= 0; }
    // Edges included on the left and bottom, excluded on the right and top, so two rects side by side never both
    // hold a point.
    bool Contains(engine::Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    // An empty rect (zero size) where the two do not overlap.
    static UiBox Intersect(UiBox a, UiBox b) {
        const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
        const float right = std::min(a.xMax(), b.xMax()), top = std::min(a.yMax(), b.yMax());
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    friend bool operator==(UiBox, UiBox) = default;
};

}  // namespace toolkit
