#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/navigation/NavBuildSettings.h"
#include "platform/engine/navigation/NavGeometry.h"

// The shapes an obstacle box is carved into the tile cache as.
namespace engine::nav {

// What an obstacle takes out of the mesh: its box widened by the agent radius, and reaching an agent height below
// its bottom, since ground that close under it leaves no room to walk.
NavBox CarvedBox(const NavBox& box, const NavBuildSettings& settings);

// The box with a quarter turn (of any number) folded into its extents and its turn 0; other boxes unchanged. The
// tile cache bounds a turned box by a square 1.41 times its longer side, so a straight one touches fewer tiles.
NavBox Straightened(const NavBox& box);

// The bounds the tile cache takes for the box: exact when it is straight, that square when it is turned.
void CacheBounds(const NavBox& box, Vector3& min, Vector3& max);

// Halves the box along its longer side, again and again, until each piece touches at most maxTiles tiles as
// tilesOf counts them, or ten halvings deep (where layers stack too deep for any split to help). The pieces keep
// the box's turn and together cover it exactly.
std::vector<NavBox> SplitBox(const NavBox& box, const std::function<int(const NavBox&)>& tilesOf, int maxTiles);

}  // namespace engine::nav
