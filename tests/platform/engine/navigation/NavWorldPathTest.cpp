/*
 * Drives a NavWorld from outside: a test builds a mesh from stage geometry, asks for paths or
 * samples points, and judges the world by the answers. Two corners mean a straight walk and three
 * or more a detour; Partial means the path ends short of the target, and Invalid that an end could
 * not be placed. Box obstacles come and go between queries without any update call, so a query has
 * to take in the changes made before it. Failed calls are checked for what they leave standing as
 * well as for the exception type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestStage.h"
#include "platform/engine/Errors.h"
#include "platform/engine/navigation/NavWorld.h"

namespace engine {
namespace {

using navtest::TestSettings;

// Mesh heights are only within half a cell height of the ground, so points are compared across the ground.
float Flat(Vector3 a, Vector3 b) {
    // Height is dropped here, so a test that cares about it has to compare y on its own, as
    // GoesAroundAWall does.
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Sums the straight pieces between neighbouring corners in 3D. Starting at 1 makes an empty path
// or a single corner come out as 0, without ever subtracting from an unsigned size of 0.
float Length(const PathResult& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    }
    return length;
}

// Close enough to tell a carved hole (at least an agent radius across) from ground, and loose enough for the
// mesh's height steps.
bool OnMesh(NavWorld& world, Vector3 point) {
    return world.SamplePosition(point, 0.25f).has_value();
}

TEST(NavWorldPath, GoesAroundAWall) {
    NavWorld world;
    world.Build(navtest::GroundWithWall(), TestSettings());
    // Both ends lie at z 0 on opposite sides of x 0, so the direct line would run through the
    // wall.
    const Vector3 from{-5, 0, 0}, to{5, 0, 0};

    const PathResult path = world.CalculatePath(from, to);

    // Fatal on purpose, like the corner count below: front() and back() on an empty list would be
    // undefined.
    ASSERT_EQ(path.status, PathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(Flat(path.corners.front(), from), 0.01f);
    EXPECT_LT(Flat(path.corners.back(), to), 0.01f);
    EXPECT_NEAR(path.corners.back().y, to.y, TestSettings().cellHeight / 2 + 1e-3f);
    bool roundAnEnd = false;
    for (const Vector3& corner : path.corners) {
        // One corner level with or past either end of the wall is enough; abs lets the path pick
        // its side.
        roundAnEnd = roundAnEnd || std::abs(corner.z) >= navtest::kWallHalfLength;
    }
    EXPECT_TRUE(roundAnEnd);
    // The shortest way round is two equal slanted legs, each with sides of 5 and the wall's half
    // length. With a half length of 12, for example, a leg is 13 and the path must exceed 25.5.
    // The 0.5 is slack, so a path cutting through the wall, about 10 long, still fails.
    EXPECT_GT(Length(path), 2 * std::hypot(5.0f, navtest::kWallHalfLength) - 0.5f);
}

TEST(NavWorldPath, InvalidWhenAnEndCannotBePlaced) {
    NavWorld world;
    EXPECT_EQ(world.CalculatePath({0, 0, 0}, {1, 0, 1}).status, PathStatus::Invalid) << "no mesh yet";

    world.Build(navtest::FlatGround(), TestSettings());
    const struct {
        const char* name;
        Vector3 from, to;
    } cases[] = {
        {"target far off the mesh", {0, 0, 0}, {100, 0, 100}},
        {"start far off the mesh", {0, 0, -60}, {0, 0, 0}},
        {"target above the search extents", {0, 0, 0}, {5, 20, 5}},
        {"target just beyond the ground's edge and the search extents", {0, 0, 0}, {23, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PathResult path = world.CalculatePath(c.from, c.to);
        EXPECT_EQ(path.status, PathStatus::Invalid);
        // An Invalid result carries no corners at all, while a Partial one has corners leading as
        // near as it could get.
        EXPECT_TRUE(path.corners.empty());
    }
    // Inside the search extents the same kind of target is only partial.
    EXPECT_EQ(world.CalculatePath({0, 0, 0}, {21, 0, 0}).status, PathStatus::Partial);
}

TEST(NavWorldPath, PartialWhenThePathStopsShortOfTheTarget) {
    NavWorld world;
    world.Build(navtest::GroundWithWall(), TestSettings());
    // The wall's middle is on no walkable surface; the nearest one is its foot, an agent radius out.
    const PathResult intoTheWall = world.CalculatePath({-5, 0, 0}, {0, 0, 0});
    EXPECT_EQ(intoTheWall.status, PathStatus::Partial);
    ASSERT_FALSE(intoTheWall.corners.empty());
    // Either face of the wall may be the nearest, so only the distance from its middle plane
    // counts.
    EXPECT_GT(std::abs(intoTheWall.corners.back().x), 0.5f);
}

TEST(NavWorldPath, ClosedGateMakesTheYardPartialUntilItIsRemoved) {
    const navtest::Yard yard = navtest::WalledYard();
    NavWorld world;
    world.Build(yard.geometry, TestSettings());
    const Vector3 outside{0, 0, 0};
    // The yard has to be reachable with the gate absent, or the Partial result below would prove
    // nothing about the gate.
    ASSERT_EQ(world.CalculatePath(outside, yard.inside).status, PathStatus::Complete);

    const ObstacleId gate = world.AddBoxObstacle(yard.gateCenter, yard.gateHalfExtents);
    const PathResult closed = world.CalculatePath(outside, yard.inside);
    EXPECT_EQ(closed.status, PathStatus::Partial);
    ASSERT_FALSE(closed.corners.empty());
    const Vector3 end = closed.corners.back();
    EXPECT_LT(end.x, yard.westWallX) << "the partial path ends at the gate, outside the yard";
    // Together with the check on z, this pins the end to the gate opening: less than 1 m before
    // the wall line, and within the gate's width. A path that merely stopped somewhere outside
    // would fail.
    EXPECT_GT(end.x, yard.westWallX - 1);
    EXPECT_LT(std::abs(end.z), yard.gateHalfExtents.z);

    world.RemoveObstacle(gate);
    const PathResult open = world.CalculatePath(outside, yard.inside);
    EXPECT_EQ(open.status, PathStatus::Complete);
    EXPECT_LT(Flat(open.corners.back(), yard.inside), 0.01f);
}

TEST(NavWorldPath, ObstacleLongerThanManyTilesCutsTheGroundEverywhere) {
    NavWorld world;
    world.Build(navtest::FlatGround(), TestSettings());
    ASSERT_EQ(world.CalculatePath({-5, 0, 15}, {5, 0, 15}).corners.size(), 2u);

    // 44 m across 6.4 m tiles: far more tiles than the tile cache rebuilds for one obstacle.
    const ObstacleId wall = world.AddBoxObstacle({0, 1.5f, 0}, {0.5f, 1.5f, 22});
    // Adding an obstacle leaves carving work outstanding; the queries below have to finish it
    // before they answer.
    EXPECT_TRUE(world.HasPendingChanges());
    // The lanes are 9 m apart, wider than a tile, so they probe different tiles along the wall. A
    // single tile left uncarved there would let its lane through as Complete.
    for (float z : {-18.0f, -9.0f, 0.0f, 9.0f, 18.0f}) {
        SCOPED_TRACE(z);
        EXPECT_EQ(world.CalculatePath({-5, 0, z}, {5, 0, z}).status, PathStatus::Partial);
        EXPECT_FALSE(OnMesh(world, {0, 0, z}));
    }
    // Only holds after the queries above, which have used up the outstanding work.
    EXPECT_FALSE(world.HasPendingChanges());

    world.RemoveObstacle(wall);
    const PathResult straight = world.CalculatePath({-5, 0, 15}, {5, 0, 15});
    EXPECT_EQ(straight.status, PathStatus::Complete);
    EXPECT_EQ(straight.corners.size(), 2u);
}

TEST(NavWorldPath, ObstacleTurnsLikeTheEngineRotation) {
    NavWorld world;
    world.Build(navtest::FlatGround(), TestSettings());
    const struct {
        float turn;
        bool mirrorDiffers;  // a quarter turn looks the same mirrored
    } cases[] = {{0, false}, {30, true}, {-60, true}, {90, false}, {135, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turn);
        const Vector3 center{0, 1, 0};
        const ObstacleId bar = world.AddBoxObstacle(center, {4, 1, 0.2f}, c.turn);
        // Gives the point 3 m along the bar's long axis after the engine's own rotation, which is
        // inside the half length of 4. For a turn of 30 the mirrored point is 60 degrees away,
        // about 2.6 m from the bar's centre line, so it must be ground. For 90 the mirrored point
        // is the bar's other end, which is carved too, hence mirrorDiffers.
        auto at = [&](float turn) { return Quaternion::Euler({0, turn, 0}) * Vector3{3, 0, 0}; };
        EXPECT_FALSE(OnMesh(world, at(c.turn))) << "along the bar";
        EXPECT_TRUE(OnMesh(world, at(c.turn + 90))) << "across the bar";
        if (c.mirrorDiffers) {
            EXPECT_TRUE(OnMesh(world, at(-c.turn))) << "where the bar would lie turned the other way";
        }
        // The next turn needs whole ground again, or the old hole could fail its checks.
        world.RemoveObstacle(bar);
    }
}

TEST(NavWorldPath, ManyObstaclesAddedAtOnceAreAllCarved) {
    NavWorld world;
    NavBuildSettings settings = TestSettings();
    settings.tileSize = 16;  // 3.2 m tiles: the obstacles below touch far more tiles than one rebuild batch holds
    world.Build(navtest::FlatGround(), settings);
    std::vector<ObstacleId> ids;
    std::vector<Vector3> centers;
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            // Centres run from -16 to 15.5 on both axes. Boxes 0.6 m wide at 3.5 m spacing leave
            // 2.9 m between them, so the holes stay separate.
            centers.push_back({-16.0f + 3.5f * i, 0.5f, -16.0f + 3.5f * j});
            ids.push_back(world.AddBoxObstacle(centers.back(), {0.3f, 0.5f, 0.3f}));
        }
    }
    EXPECT_EQ(world.ObstacleCount(), 100);
    for (const Vector3& c : centers) {
        // Probes at ground height, since the stored centres are half a metre up.
        EXPECT_FALSE(OnMesh(world, {c.x, 0, c.z})) << c.x << ", " << c.z;
    }
    for (ObstacleId id : ids) {
        world.RemoveObstacle(id);
    }
    for (const Vector3& c : centers) {
        EXPECT_TRUE(OnMesh(world, {c.x, 0, c.z})) << c.x << ", " << c.z;
    }
}

TEST(NavWorldPath, ObstaclesOutliveRebuildsAndWaitForTheFirstMesh) {
    const navtest::Yard yard = navtest::WalledYard();
    NavWorld world;
    // An obstacle can be added before there is a mesh; it keeps its id and is carved by the first
    // Build.
    const ObstacleId gate = world.AddBoxObstacle(yard.gateCenter, yard.gateHalfExtents);
    EXPECT_FALSE(world.HasMesh());

    world.Build(yard.geometry, TestSettings());
    EXPECT_EQ(world.CalculatePath({0, 0, 0}, yard.inside).status, PathStatus::Partial);
    world.Build(yard.geometry, TestSettings());
    EXPECT_EQ(world.CalculatePath({0, 0, 0}, yard.inside).status, PathStatus::Partial);
    // Clear drops the mesh but not the obstacles, so the next Build carves the gate again.
    world.Clear();
    world.Build(yard.geometry, TestSettings());
    EXPECT_EQ(world.CalculatePath({0, 0, 0}, yard.inside).status, PathStatus::Partial);

    world.RemoveObstacle(gate);
    EXPECT_EQ(world.CalculatePath({0, 0, 0}, yard.inside).status, PathStatus::Complete);
    // An id is good for one removal; using it again is an argument error, not a silent no-op.
    EXPECT_THROW(world.RemoveObstacle(gate), ArgumentError);
}

TEST(NavWorldPath, RebuildReplacesTheMeshAndClearFreesIt) {
    NavWorld world;
    world.Build(navtest::GroundWithWall(), TestSettings());
    EXPECT_GE(world.CalculatePath({-5, 0, 0}, {5, 0, 0}).corners.size(), 3u);

    world.Build(navtest::FlatGround(), TestSettings());
    const PathResult straight = world.CalculatePath({-5, 0, 0}, {5, 0, 0});
    EXPECT_EQ(straight.status, PathStatus::Complete);
    EXPECT_EQ(straight.corners.size(), 2u);

    world.Clear();
    EXPECT_FALSE(world.HasMesh());
    EXPECT_EQ(world.CalculatePath({-5, 0, 0}, {5, 0, 0}).status, PathStatus::Invalid);
    EXPECT_FALSE(world.SamplePosition({0, 0, 0}, 1).has_value());

    // A world rebuilt many times, and finally destroyed, leaves nothing behind (the sanitizer run checks).
    for (int i = 0; i < 3; ++i) {
        // Alternates wall, smaller flat ground, wall, so a rebuild meets a mesh of another shape.
        world.Build(i % 2 ? navtest::FlatGround(30) : navtest::GroundWithWall(), TestSettings());
    }
    EXPECT_TRUE(world.HasMesh());
}

TEST(NavWorldPath, BadBuildInputIsRejectedAndTheOldMeshStays) {
    NavWorld world;
    world.Build(navtest::FlatGround(), TestSettings());
    const struct {
        const char* name;
        // Breaks one thing in otherwise valid input, so the exception can only come from that
        // fault.
        std::function<void(NavGeometry&, NavBuildSettings&)> spoil;
    } cases[] = {
        {"no triangles", [](NavGeometry& g, NavBuildSettings&) { g.indices.clear(); }},
        {"indices not in threes", [](NavGeometry& g, NavBuildSettings&) { g.indices.pop_back(); }},
        {"index out of range", [](NavGeometry& g, NavBuildSettings&) { g.indices[4] = 1000; }},
        {"vertex not a number", [](NavGeometry& g, NavBuildSettings&) { g.vertices[0].x = std::nanf(""); }},
        {"negative blocked volume",
         [](NavGeometry& g, NavBuildSettings&) {
             g.blockedVolumes.push_back({{0, 0, 0}, {-1, 1, 1}});
         }},
        {"zero cell size", [](NavGeometry&, NavBuildSettings& s) { s.cellSize = 0; }},
        {"agent lower than three cells", [](NavGeometry&, NavBuildSettings& s) { s.agentHeight = 0.2f; }},
        {"slope of 90 degrees", [](NavGeometry&, NavBuildSettings& s) { s.agentMaxSlope = 90; }},
        {"tile too large", [](NavGeometry&, NavBuildSettings& s) { s.tileSize = 256; }},
        {"no obstacle room", [](NavGeometry&, NavBuildSettings& s) { s.maxObstacles = 0; }},
        {"flat search box", [](NavGeometry&, NavBuildSettings& s) { s.searchExtents.y = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh copies per case keep one case's damage out of the next.
        NavGeometry geometry = navtest::GroundWithWall();
        NavBuildSettings settings = TestSettings();
        c.spoil(geometry, settings);
        EXPECT_THROW(world.Build(geometry, settings), ArgumentError);
        // The rejected geometry contains the wall, which would force three corners or more. Two
        // corners show that none of it reached the live mesh.
        EXPECT_EQ(world.CalculatePath({-5, 0, 0}, {5, 0, 0}).corners.size(), 2u) << "still the flat ground";
    }
}

TEST(NavWorldPath, ObstacleRoomRunsOutAndIsGivenBack) {
    NavWorld world;
    NavBuildSettings settings = TestSettings();
    settings.maxObstacles = 2;
    world.Build(navtest::FlatGround(), settings);
    const ObstacleId first = world.AddBoxObstacle({-5, 0.5f, 0}, {0.3f, 0.5f, 0.3f});
    world.AddBoxObstacle({5, 0.5f, 0}, {0.3f, 0.5f, 0.3f});
    EXPECT_THROW(world.AddBoxObstacle({0, 0.5f, 5}, {0.3f, 0.5f, 0.3f}), InvalidOperationError);
    EXPECT_EQ(world.ObstacleCount(), 2);

    world.RemoveObstacle(first);
    // The room is free as soon as the removal returns, with no query in between.
    const ObstacleId third = world.AddBoxObstacle({0, 0.5f, 5}, {0.3f, 0.5f, 0.3f});
    // The freed room is reused under a new id, so a stale copy of the first cannot name the third
    // obstacle.
    EXPECT_NE(third, first);
    EXPECT_FALSE(OnMesh(world, {0, 0, 5}));
    EXPECT_TRUE(OnMesh(world, {-5, 0, 0}));

    // A rebuild that cannot carve every obstacle fails before it changes anything.
    settings.maxObstacles = 1;
    // Two obstacles are alive and the new settings have room for one.
    EXPECT_THROW(world.Build(navtest::FlatGround(), settings), InvalidOperationError);
    EXPECT_FALSE(OnMesh(world, {0, 0, 5}));
    EXPECT_EQ(world.Settings().maxObstacles, 2);
}

TEST(NavWorldPath, BlockedVolumesStayOffTheMesh) {
    NavGeometry geometry = navtest::FlatGround();
    geometry.blockedVolumes.push_back({{0, 0, 0}, {1, 1, 6}, 0});
    NavWorld world;
    world.Build(geometry, TestSettings());
    EXPECT_FALSE(OnMesh(world, {0, 0, 0}));
    // Lies 0.3 m inside the volume's corner on both axes, so the block must reach its full
    // extents.
    EXPECT_FALSE(OnMesh(world, {0.7f, 0, 5.7f}));
    EXPECT_TRUE(OnMesh(world, {2, 0, 0}));
    const PathResult around = world.CalculatePath({-4, 0, 0}, {4, 0, 0});
    EXPECT_EQ(around.status, PathStatus::Complete);
    EXPECT_GE(around.corners.size(), 3u);
    for (const Vector3& corner : around.corners) {
        // Clear on one axis is enough. The limits are the half extents 1 and 6 plus 0.2: a corner
        // at (1.3, 0) passes on x, one at (0.5, 3) fails both.
        EXPECT_TRUE(std::abs(corner.x) >= 1.2f || std::abs(corner.z) >= 6.2f)
            << "kept an agent radius away: " << corner.x << ", " << corner.z;
    }
}

TEST(NavWorldPath, RaisedPlatformIsReachedOnlyByItsRamp) {
    for (bool withRamp : {false, true}) {
        SCOPED_TRACE(withRamp ? "with ramp" : "without ramp");
        NavWorld world;
        world.Build(navtest::GroundWithPlatform(withRamp), TestSettings());
        const PathResult path = world.CalculatePath({0, 0, 0}, navtest::kPlatformTop);
        EXPECT_EQ(path.status, withRamp ? PathStatus::Complete : PathStatus::Partial);
        ASSERT_FALSE(path.corners.empty());
        // Without the ramp the path must end on the ground at 0, with it on the platform at 2; the
        // 0.3 tolerance cannot confuse the two.
        EXPECT_NEAR(path.corners.back().y, withRamp ? 2.0f : 0.0f, 0.3f);
    }
}

}  // namespace
}  // namespace engine
