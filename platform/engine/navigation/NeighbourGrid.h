#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/Assert.h"
#include "platform/engine/Math.h"

namespace engine::nav {

// A uniform grid over the ground plane, rebuilt from scratch each step: building it is one counting sort of the
// points, so its cost grows with their number and not with the area they cover. Cells are hashed into a table twice
// as large as the number of points, so a battle spread over a whole stage needs no more memory than one packed in a
// corner; points in cells that share a slot are simply visited too, and callers filter by distance anyway.
class NeighbourGrid {
public:
    // Replaces the contents with the points, numbered by their index. cellSize must be greater than zero.
    void Build(const std::vector<Vector3>& points, float cellSize);

    // Visits the number of every point whose cell lies within `range` of `at` across the ground, each once, in an
    // order fixed by the points alone. Points farther than `range` may be visited too. The window must span at most
    // 64 cells (a range up to 3.5 cells).
    template <class F>
    void ForEachNear(Vector3 at, float range, F&& visit) const {
        if (slots_ == 0) {
            return;
        }
        const int x0 = Cell(at.x - range), x1 = Cell(at.x + range);
        const int z0 = Cell(at.z - range), z1 = Cell(at.z + range);
        // A slot reached from two cells of the window would be visited twice: the window is small, so remember the
        // slots already walked in a few words on the stack.
        std::uint32_t seen[kSeenCapacity];
        int seenCount = 0;
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const std::uint32_t slot = Slot(x, z);
                bool repeated = false;
                for (int i = 0; i < seenCount && !repeated; ++i) {
                    repeated = seen[i] == slot;
                }
                if (repeated) {
                    continue;
                }
                KARVOLD_ASSERT(seenCount < kSeenCapacity, "a neighbour window spans at most 64 cells");
                if (seenCount < kSeenCapacity) {
                    seen[seenCount++] = slot;
                }
                for (std::uint32_t i = starts_[slot]; i < starts_[slot + 1]; ++i) {
                    visit(static_cast<int>(entries_[i]));
                }
            }
        }
    }

private:
    static constexpr int kSeenCapacity = 64;

    int Cell(float coordinate) const { return static_cast<int>(std::floor(coordinate * inverseCell_)); }
    std::uint32_t Slot(int x, int z) const {
        const auto hx = static_cast<std::uint32_t>(x) * 73856093u;
        const auto hz = static_cast<std::uint32_t>(z) * 19349663u;
        return (hx ^ hz) & (slots_ - 1);
    }

    float inverseCell_ = 1;
    std::uint32_t slots_ = 0;            // a power of two
    std::vector<std::uint32_t> starts_;  // slots_ + 1 offsets into entries_
    std::vector<std::uint32_t> entries_;
    // Scratch of Build, kept between builds to spare the allocations.
    std::vector<std::uint32_t> slotOf_;
    std::vector<std::uint32_t> cursor_;
};

}  // namespace engine::nav
