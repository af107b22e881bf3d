#include "platform/engine/navigation/NeighbourGrid.h"

#include <bit>

namespace engine::nav {

void NeighbourGrid::Build(const std::vector<Vector3>& points, float cellSize) {
    KARVOLD_ASSERT(cellSize > 0, "grid cells have a size");
    inverseCell_ = 1 / cellSize;
    const auto count = static_cast<std::uint32_t>(points.size());
    slots_ = count == 0 ? 0 : std::bit_ceil(2 * count);
    starts_.assign(static_cast<std::size_t>(slots_) + 1, 0);
    slotOf_.resize(count);
    entries_.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        slotOf_[i] = Slot(Cell(points[i].x), Cell(points[i].z));
        ++starts_[slotOf_[i] + 1];
    }
    for (std::uint32_t s = 0; s < slots_; ++s) {
        starts_[s + 1] += starts_[s];
    }
    // Filled in the points' order, so that each slot lists them ascending, which fixes the visiting order.
    cursor_.assign(starts_.begin(), starts_.end() - 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        entries_[cursor_[slotOf_[i]]++] = i;
    }
}

}  // namespace engine::nav
