/*
 * Sorts point numbers by ground cell: one pass finds the bounds, the next counts points per cell,
 * the last places them. Prefix sums turn the counts into offsets, so ForEachNear reads a row's
 * neighbouring cells as one run. cellOf_ carries each point's cell from counting to placing.
 */
#include "platform/engine/navigation/NeighbourGrid.h"

#include <cmath>
#include <limits>

#include "platform/engine/Assert.h"

namespace engine::nav {

namespace {

// Cells allowed beyond the points' number before the cells grow.
constexpr std::size_t kSpareCells = 4096;
constexpr std::uint32_t kLeftOut = std::numeric_limits<std::uint32_t>::max();

// The negated comparison lets a NaN height through; only x and z must be finite.
bool Kept(Vector3 p, float floor) {
    return std::isfinite(p.x) && std::isfinite(p.z) && !(p.y < floor);
}

}  // namespace

void NeighbourGrid::Build(const std::vector<Vector3>& points, float cellSize, float floor) {
    KARVOLD_ASSERT(cellSize > 0, "grid cells have a size");
    float minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
    for (const Vector3& p : points) {
        if (Kept(p, floor)) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z);
            maxZ = std::max(maxZ, p.z);
        }
    }
    columns_ = rows_ = 0;
    // Bounds still inverted mean no point was kept; zero columns make ForEachNear return at once.
    if (minX > maxX) {
        return;
    }
    const std::size_t most = 4 * points.size() + kSpareCells;
    const auto span = [&](float extent, float cell) { return static_cast<std::size_t>(extent / cell) + 1; };
    // For 100 points the limit is 4496: a 1000 by 1000 extent at cell size 1 doubles to 16, giving
    // 63 * 63 = 3969 cells.
    while (span(maxX - minX, cellSize) * span(maxZ - minZ, cellSize) > most) {
        cellSize *= 2;
    }
    inverseCell_ = 1 / cellSize;
    minX_ = minX;
    minZ_ = minZ;
    columns_ = static_cast<int>(span(maxX - minX, cellSize));
    rows_ = static_cast<int>(span(maxZ - minZ, cellSize));
    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    starts_.assign(cells + 1, 0);
    cellOf_.resize(points.size());
    std::uint32_t kept = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3& p = points[i];
        if (!Kept(p, floor)) {
            cellOf_[i] = kLeftOut;
            continue;
        }
        // Rounding may put a point on the far edge one cell past the last.
        const int x = std::min(Column(p.x), columns_ - 1), z = std::min(Row(p.z), rows_ - 1);
        cellOf_[i] = static_cast<std::uint32_t>(z * columns_ + x);
        // Counted one place ahead, so that summing leaves each cell's first offset: counts 2, 0, 3
        // become 0, 2, 2, 5.
        ++starts_[cellOf_[i] + 1];
        ++kept;
    }
    for (std::size_t c = 0; c < cells; ++c) {
        starts_[c + 1] += starts_[c];
    }
    entries_.resize(kept);
    // Filled in the points' order, so that each cell lists them ascending, which fixes the visiting order.
    cursor_.assign(starts_.begin(), starts_.end() - 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (cellOf_[i] != kLeftOut) {
            entries_[cursor_[cellOf_[i]]++] = static_cast<std::uint32_t>(i);
        }
    }
}

}  // namespace engine::nav
