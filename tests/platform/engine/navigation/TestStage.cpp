/*
 * Builds the test stages from boxes, given as centre and half extents, and triangles. Each walled
 * or raised stage starts from FlatGround, whose top is at y = 0, so a piece stands on it when its
 * centre height equals its half height.
 */
#include "TestStage.h"

namespace engine::navtest {

NavBuildSettings TestSettings() {
    NavBuildSettings settings;
    settings.tileSize = 32;
    return settings;
}

NavGeometry FlatGround(float size) {
    NavGeometry geometry;
    geometry.AddBox({{0, -0.25f, 0}, {size / 2, 0.25f, size / 2}});
    return geometry;
}

NavGeometry GroundWithWall() {
    NavGeometry geometry = FlatGround();
    geometry.AddBox({{0, 1.5f, 0}, {0.5f, 1.5f, kWallHalfLength}});
    return geometry;
}

NavGeometry WallWithGap(float gap) {
    NavGeometry geometry = FlatGround();
    // The 20 is half of FlatGround's default size and must change with it. A gap of 3 gives 9.25,
    // so one piece spans z = 1.5 to 20.
    const float half = (20 - gap / 2) / 2;  // each piece reaches from the gap to the ground's edge
    geometry.AddBox({{0, 1.5f, gap / 2 + half}, {0.5f, 1.5f, half}});
    geometry.AddBox({{0, 1.5f, -gap / 2 - half}, {0.5f, 1.5f, half}});
    return geometry;
}

Yard WalledYard() {
    Yard yard;
    yard.geometry = FlatGround();
    NavGeometry& g = yard.geometry;
    g.AddBox({{12, 1.5f, 4}, {4.25f, 1.5f, 0.25f}});    // north
    g.AddBox({{12, 1.5f, -4}, {4.25f, 1.5f, 0.25f}});   // south
    g.AddBox({{16, 1.5f, 0}, {0.25f, 1.5f, 4.25f}});    // east
    g.AddBox({{8, 1.5f, 2.5f}, {0.25f, 1.5f, 1.5f}});   // west, north of the gap
    g.AddBox({{8, 1.5f, -2.5f}, {0.25f, 1.5f, 1.5f}});  // west, south of the gap
    return yard;
}

NavGeometry GroundWithPlatform(bool withRamp) {
    NavGeometry geometry = FlatGround();
    geometry.AddBox({{13, 1, 0}, {3, 1, 3}});
    if (withRamp) {
        const Vector3 lowSouth{4, 0, -1}, lowNorth{4, 0, 1}, highNorth{10, 2, 1}, highSouth{10, 2, -1};
        // Both triangles share the diagonal and wind the same way, so their normals both point up;
        // the top edge meets the platform at x = 10.
        geometry.AddTriangle(lowSouth, lowNorth, highNorth);
        geometry.AddTriangle(lowSouth, highNorth, highSouth);
    }
    return geometry;
}

}  // namespace engine::navtest
