#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/navigation/NavBuildSettings.h"
#include "platform/engine/navigation/NavGeometry.h"

// Small stages made in code for the navigation tests. The ground's top is at y = 0 and centred on the origin.
namespace engine::navtest {

// Tiles of 6.4 m, so that even the small stages span several tiles and obstacles cross tile edges.
NavBuildSettings TestSettings();

NavGeometry FlatGround(float size = 40);

// A 3 m wall across the middle of the ground: x in [-0.5, 0.5], z in [-10, 10].
NavGeometry GroundWithWall();
constexpr float kWallHalfLength = 10;

// A wall across the ground at x in [-0.5, 0.5] with a gap `gap` metres wide around z = 0.
NavGeometry WallWithGap(float gap);

// A yard walled in east of the centre, x in [8, 16] and z in [-4, 4], entered through a 2 m gap in its west wall.
struct Yard {
    NavGeometry geometry;
    Vector3 inside{10.5f, 0, 0};  // nearer the gate than any point outside the other walls
    Vector3 gateCenter{8, 1.5f, 0};
    Vector3 gateHalfExtents{0.25f, 1.5f, 1.1f};  // a box that closes the gap
    float westWallX = 8;
};
Yard WalledYard();

// A platform with its top at y = 2 (too high to step onto) over x in [10, 16], z in [-3, 3]; with the ramp, a slope
// rises to it from x = 4.
NavGeometry GroundWithPlatform(bool withRamp);
constexpr Vector3 kPlatformTop{13, 2, 0};

}  // namespace engine::navtest
