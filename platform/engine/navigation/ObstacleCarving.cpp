/*
 * Reshapes obstacle boxes for the tile cache, keeping no state between calls. A box is widened,
 * then straightened where its turn allows, then halved until its pieces touch few enough tiles;
 * tile counts come through a callback, so no tile cache is needed here.
 */
#include "platform/engine/navigation/ObstacleCarving.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::nav {

namespace {

constexpr int kMaxSplitDepth = 10;

void Split(const NavBox& box, const std::function<int(const NavBox&)>& tilesOf, int maxTiles, int depth,
           std::vector<NavBox>& pieces) {
    if (depth >= kMaxSplitDepth || tilesOf(box) <= maxTiles) {
        pieces.push_back(box);
        return;
    }
    // The halves move apart along the box's own axis, so the offset is turned with it. A half
    // extent of 8 becomes 4, with centres 4 either side.
    const Quaternion turn = Quaternion::Euler({0, box.yRotation, 0});
    NavBox first = box;
    Vector3 offset;
    if (box.halfExtents.x >= box.halfExtents.z) {
        first.halfExtents.x /= 2;
        offset = turn * Vector3{first.halfExtents.x, 0, 0};
    } else {
        first.halfExtents.z /= 2;
        offset = turn * Vector3{0, 0, first.halfExtents.z};
    }
    NavBox second = first;
    first.center -= offset;
    second.center += offset;
    Split(first, tilesOf, maxTiles, depth + 1, pieces);
    Split(second, tilesOf, maxTiles, depth + 1, pieces);
}

}  // namespace

NavBox CarvedBox(const NavBox& box, const NavBuildSettings& s) {
    NavBox carved = box;
    carved.halfExtents.x += s.agentRadius;
    carved.halfExtents.z += s.agentRadius;
    // Growing by half the height and sinking by the same keeps the top in place: height 2 turns
    // 0..1 into -2..1.
    carved.halfExtents.y += s.agentHeight / 2;
    carved.center.y -= s.agentHeight / 2;
    return carved;
}

NavBox Straightened(const NavBox& box) {
    const float quarters = box.yRotation / 90.0f;
    const float whole = std::round(quarters);
    if (std::abs(quarters - whole) > 1e-4f) {
        return box;
    }
    NavBox straight = box;
    straight.yRotation = 0;
    // An odd number of quarters swaps the sides: 270 degrees is 3, and -90 gives a remainder of
    // -1, also nonzero.
    if (static_cast<long long>(whole) % 2 != 0) {
        std::swap(straight.halfExtents.x, straight.halfExtents.z);
    }
    return straight;
}

void CacheBounds(const NavBox& box, Vector3& min, Vector3& max) {
    Vector3 reach = box.halfExtents;
    if (box.yRotation != 0) {
        reach.x = reach.z = 1.41f * std::max(box.halfExtents.x, box.halfExtents.z);
    }
    min = box.center - reach;
    max = box.center + reach;
}

std::vector<NavBox> SplitBox(const NavBox& box, const std::function<int(const NavBox&)>& tilesOf, int maxTiles) {
    std::vector<NavBox> pieces;
    Split(box, tilesOf, maxTiles, 0, pieces);
    return pieces;
}

}  // namespace engine::nav
