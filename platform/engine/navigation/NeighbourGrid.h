#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace engine::nav {

// A uniform grid over the ground plane, rebuilt from scratch each step: building it is one counting sort of the
// points, so its cost grows with their number. The grid covers the points' bounds; when those are so wide that the
// cells would outnumber the points many times over, the cells grow instead, so memory stays linear too.
class NeighbourGrid {
public:
    // Replaces the contents with the points, numbered by their index. cellSize must be greater than zero; points
    // below `floor`, and those whose ground coordinates are not finite, are left out.
    void Build(const std::vector<Vector3>& points, float cellSize, float floor);

    // Visits the number of every point whose cell lies within `range` of `at` across the ground, each once, in an
    // order fixed by the points alone. Points farther than `range` may be visited too. `at` may lie beyond the points'
    // bounds; it and `range` must be finite.
    template <class F>
    void ForEachNear(Vector3 at, float range, F&& visit) const {
        if (columns_ == 0) {
            return;
        }
        const int x0 = std::max(0, Column(at.x - range)), x1 = std::min(columns_ - 1, Column(at.x + range));
        const int z0 = std::max(0, Row(at.z - range)), z1 = std::min(rows_ - 1, Row(at.z + range));
        // Off to one side of the points the span runs past the grid's edge, and a row's run would begin in the next.
        if (x0 > x1 || z0 > z1) {
            return;
        }
        for (int z = z0; z <= z1; ++z) {
            // A row's cells are contiguous: one run of entries from its first cell to its last.
            const std::size_t row = static_cast<std::size_t>(z) * static_cast<std::size_t>(columns_);
            const std::uint32_t end = starts_[row + static_cast<std::size_t>(x1) + 1];
            for (std::uint32_t i = starts_[row + static_cast<std::size_t>(x0)]; i < end; ++i) {
                visit(static_cast<int>(entries_[i]));
            }
        }
    }

private:
    int Column(float x) const { return static_cast<int>(std::floor((x - minX_) * inverseCell_)); }
    int Row(float z) const { return static_cast<int>(std::floor((z - minZ_) * inverseCell_)); }

    float inverseCell_ = 1;
    float minX_ = 0, minZ_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> starts_;  // columns_ * rows_ + 1 offsets into entries_
    std::vector<std::uint32_t> entries_;
    // Scratch of Build, kept between builds to spare the allocations.
    std::vector<std::uint32_t> cellOf_;
    std::vector<std::uint32_t> cursor_;
};

}  // namespace engine::nav
