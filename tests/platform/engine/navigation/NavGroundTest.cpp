/*
 * Tests the component that builds the navigation mesh from the scenery under its scene object.
 * Stages are put together while inactive, and activating one makes its surface collect the
 * colliders and build, after which paths asked of the navigation world show what was built in. The
 * navigation system holds one mesh with one owner, so the later tests follow how ownership passes
 * between surfaces and what becomes of agents when the mesh goes. The last tests check the
 * registered field names and that cloning carries the settings over.
 */
#include "platform/engine/navigation/NavGround.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/physics/BoxVolume.h"
#include "platform/engine/physics/GroundVolume.h"
#include "platform/engine/physics/MovingBody.h"
#include "tests/platform/engine/navigation/NavScene.h"
#include "tests/support/CaseNames.h"

namespace engine::navscene {
namespace {

using NavGroundTest = NavScene;

// Asks the navigation world directly, so the answer depends on the mesh and its obstacles and not
// on an agent's movement.
PathResult PathOn(NavigationSystem& navigation, Vector3 from, Vector3 to) {
    return navigation.navWorld().CalculatePath(from, to);
}

TEST_F(NavGroundTest, BuildsWhenItsObjectActivatesAndOwnsTheMesh) {
    SceneObject& stage = StageWithWall();
    auto& surface = *stage.GetComponent<NavGround>();
    EXPECT_FALSE(navigation().HasMesh());
    // Nothing may be built while the stage is inactive, since its scenery could still be
    // incomplete.
    EXPECT_FALSE(surface.ownsNavMesh());

    Activate(stage);
    EXPECT_TRUE(navigation().HasMesh());
    EXPECT_TRUE(surface.ownsNavMesh());
    EXPECT_EQ(navigation().meshOwner(), &surface);
    // The tile size is what Stage() set on the component; the radius was left at the component's
    // default.
    EXPECT_EQ(navigation().navWorld().Settings().tileSize, 32);
    EXPECT_EQ(navigation().navWorld().Settings().agentRadius, 0.5f);
    const PathResult path = PathOn(navigation(), {-5, 0, 0}, {5, 0, 0});
    EXPECT_EQ(path.status, PathStatus::Complete);
    // A straight path has two corners, its start and its end. A third one shows that it bends.
    EXPECT_GT(path.corners.size(), 2u) << "round the wall";
}

// --- What counts as scenery ------------------------------------------------------------------------------------

struct SceneryCase {
    const char* name;
    KARVOLD_CASE_PRINTS_NAME(SceneryCase)
    std::function<void(NavScene&, SceneObject& stage)> add;
    bool blocks;  // a path across x = 0, from (-5, 0, 0) to (5, 0, 0), must go round it
};

// Runs one path query against a flat stage with one piece of scenery added, and tells from the
// number of corners whether that piece was built into the mesh.
class NavGroundScenery : public NavScene, public ::testing::WithParamInterface<SceneryCase> {};

TEST_P(NavGroundScenery, WallsAreBuiltInOnlyAsStandingScenery) {
    SceneObject& stage = FlatStage();
    // The case adds its scenery before activation, because the build takes in what stands there at
    // that moment.
    GetParam().add(*this, stage);
    Activate(stage);
    const PathResult path = PathOn(navigation(), {-5, 0, 0}, {5, 0, 0});
    // The walls leave room to pass at their ends, so the path is complete in either case and the
    // corner count alone decides.
    ASSERT_EQ(path.status, PathStatus::Complete);
    EXPECT_EQ(path.corners.size() > 2, GetParam().blocks) << path.corners.size() << " corners";
}

// Covers x in [-0.5, 0.5] and z in [-10, 10], right across the straight path at z = 0. The cases
// then change one thing about it.
SceneObject& CrossingWall(NavScene& s, SceneObject& stage) {
    return s.Wall(stage, "Wall", {0, 1.5f, 0}, {1, 3, 20});
}

INSTANTIATE_TEST_SUITE_P(
    Walls, NavGroundScenery,
    ::testing::Values(
        SceneryCase{"Standing", [](NavScene& s, SceneObject& g) { CrossingWall(s, g); }, true},
        SceneryCase{
            "Trigger",
            [](NavScene& s, SceneObject& g) { CrossingWall(s, g).GetComponent<BoxVolume>()->SetIsTrigger(true); },
            false},
        SceneryCase{
            "DisabledVolume",
            [](NavScene& s, SceneObject& g) { CrossingWall(s, g).GetComponent<BoxVolume>()->SetEnabled(false); },
            false},
        SceneryCase{"InactiveObject", [](NavScene& s, SceneObject& g) { CrossingWall(s, g).SetActive(false); }, false},
        SceneryCase{"UnderAMovingBody",
                    [](NavScene& s, SceneObject& g) { CrossingWall(s, g).AddComponent<MovingBody>(); }, false},
        SceneryCase{"CarriesAnAgent",
                    [](NavScene& s, SceneObject& g) { CrossingWall(s, g).AddComponent<NavAgent>().SetEnabled(false); },
                    false},
        SceneryCase{"UnderADisabledObstacle",
                    [](NavScene& s, SceneObject& g) {
                        SceneObject& part = s.world.CreateSceneObject("CastlePart", &g.transform());
                        // Even a disabled obstacle keeps the colliders below it out of the mesh:
                        // what counts is that the component is there, not whether it is enabled.
                        part.AddComponent<NavBlocker>().SetEnabled(false);
                        // The wall is created under the stage and then moved below the part, so
                        // the exclusion has to be found on a parent rather than on the wall
                        // itself.
                        CrossingWall(s, g).transform().SetParent(&part.transform());
                    },
                    false},
        SceneryCase{"TurnedAlongThePath",
                    [](NavScene& s, SceneObject& g) {
                        // Turned by 90 degrees the long side runs along x: the wall covers z in
                        // [5.5, 6.5] and leaves the path at z = 0 free.
                        s.Wall(g, "Wall", {0, 1.5f, 6}, {1, 3, 20}, 90);
                    },
                    false},
        SceneryCase{"NotTurned",
                    [](NavScene& s, SceneObject& g) {
                        // The same wall without the turn covers z in [-4, 16] and crosses the
                        // path, which shows that the turn made the difference in the case before.
                        s.Wall(g, "Wall", {0, 1.5f, 6}, {1, 3, 20});
                    },
                    true},
        // Squeezed to half its length by its parent, it spans z in [3, 13] and no longer crosses the path.
        SceneryCase{"ScaledByItsParent",
                    [](NavScene& s, SceneObject& g) {
                        SceneObject& squeeze = s.world.CreateSceneObject("Squeeze", &g.transform());
                        squeeze.transform().SetPosition({0, 0, 8});
                        squeeze.transform().SetLocalScale({1, 1, 0.5f});
                        SceneObject& wall = s.world.CreateSceneObject("Wall", &squeeze.transform());
                        // A local position, so the centre ends up at the parent's z = 8. With the
                        // parent's scale ignored the wall would span z in [-2, 18] and block the
                        // path.
                        wall.transform().SetLocalPosition({0, 1.5f, 0});
                        wall.AddComponent<BoxVolume>().SetSize({1, 3, 20});
                    },
                    false},
        SceneryCase{"LowStep",
                    [](NavScene& s, SceneObject& g) {
                        // The top is at y = 0.2, low enough for an agent to step over, so the path
                        // stays straight although the box is part of the scenery.
                        s.Wall(g, "Kerb", {0, 0.1f, 0}, {1, 0.2f, 20});
                    },
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// The ground's position and scale must both reach the mesh. A negative scale along one axis
// reverses the winding of triangles, which would leave the ground facing down, so a complete path
// also shows that it still faces up.
TEST_F(NavGroundTest, GroundTakesItsObjectsPlacementEvenMirrored) {
    SceneObject& stage = Stage();
    stage.transform().SetPosition({100, 0, 0});
    SceneObject& ground = Ground(stage, 10);
    // With the stage at x = 100 the ground covers x in [90, 110] and z in [-5, 5].
    ground.transform().SetLocalScale({-2, 1, 1});  // 20 m along x, 10 m along z, turned inside out
    Activate(stage);

    EXPECT_EQ(PathOn(navigation(), {91, 0, 0}, {109, 0, 4}).status, PathStatus::Complete);
    EXPECT_EQ(PathOn(navigation(), {0, 0, 0}, {100, 0, 0}).status, PathStatus::Invalid) << "nothing at the origin";
    // The goal lies 1 m past the edge at z = 5. That is near enough for a path towards it, but the
    // path ends short of the goal.
    EXPECT_EQ(PathOn(navigation(), {100, 0, 0}, {100, 0, 6}).status, PathStatus::Partial) << "only 10 m deep";
}

TEST_F(NavGroundTest, CollectGeometryGivesWorldTriangles) {
    SceneObject& stage = Stage();
    Ground(stage, 10);
    Wall(stage, "Wall", {3, 1, 0}, {1, 2, 1});
    // A trigger in the very place of the wall: were it collected, the count below would be 26
    // instead of 14.
    Wall(stage, "Area", {3, 1, 0}, {1, 2, 1}).GetComponent<BoxVolume>()->SetIsTrigger(true);
    stage.SetActive(true);
    const NavGeometry geometry = stage.GetComponent<NavGround>()->CollectGeometry();
    // Two triangles for the ground and twelve for the wall.
    EXPECT_EQ(geometry.TriangleCount(), 2 + 12);
    const auto [low, high] = std::minmax_element(geometry.vertices.begin(), geometry.vertices.end(),
                                                 [](Vector3 a, Vector3 b) { return a.y < b.y; });
    EXPECT_EQ(low->y, 0);
    // The wall is 2 m high around y = 1, so its base meets the ground at 0 and its top is at 2.
    EXPECT_EQ(high->y, 2);
}

// --- One mesh at a time ----------------------------------------------------------------------------------------

TEST_F(NavGroundTest, NewerSurfaceReplacesTheMeshAndOnlyTheOwnerFreesIt) {
    SceneObject& walled = StageWithWall();
    Activate(walled);
    NavAgent& agent = Agent("Unit", {-5, 0, 0});
    const Vector3 goal{5, 0, 0};
    ASSERT_TRUE(agent.SetDestination(goal));
    engine.RunFrame();

    SceneObject& open = FlatStage();
    auto& openSurface = *open.GetComponent<NavGround>();
    Activate(open);
    EXPECT_EQ(navigation().meshOwner(), &openSurface);
    EXPECT_FALSE(walled.GetComponent<NavGround>()->ownsNavMesh());
    // The first stage's wall would add corners, so two corners show that its mesh was replaced and
    // not merged with the new one.
    EXPECT_EQ(PathOn(navigation(), {-5, 0, 0}, goal).corners.size(), 2u) << "the open stage's mesh";

    walled.GetComponent<NavGround>()->SetEnabled(false);
    EXPECT_TRUE(navigation().HasMesh()) << "only the owner frees the mesh";

    openSurface.SetEnabled(false);
    EXPECT_FALSE(navigation().HasMesh());
    EXPECT_EQ(navigation().meshOwner(), nullptr);
    EXPECT_TRUE(agent.isInCrowd()) << "agents outlive the mesh";
    EXPECT_FALSE(agent.isOnMesh());
    const Vector3 halted = agent.transform().position();
    RunSeconds(0.5f);
    // Compared exactly: without a mesh the agent must not drift at all.
    EXPECT_EQ(agent.transform().position(), halted);

    // Enabling builds again, just as activation did. The agent gets no new destination here, so
    // arriving below proves that the old one was kept.
    openSurface.SetEnabled(true);
    EXPECT_TRUE(agent.isOnMesh());
    ASSERT_GT(RunUntil([&] { return agent.hasArrived(); }, 500), 0) << "walks on to its destination";
    EXPECT_LT(Apart(agent.transform().position(), goal), 0.1f);
}

// Loads and destroys a stage three times with the same agent, then lets it walk on a fourth.
// Neither the mesh nor the gate's obstacle may be left over from one round to the next.
TEST_F(NavGroundTest, DestroyedStageFreesItsMeshAndTheNextStageLoads) {
    // Created outside the stages, so destroying a stage does not take the agent with it.
    NavAgent& agent = Agent("Unit", {-5, 0, 0});
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Yard yard = WalledYard();
        Activate(*yard.stage);
        EXPECT_EQ(navigation().navWorld().ObstacleCount(), 1);
        // Puts the agent back at the start, as the round before left it somewhere on its way.
        ASSERT_TRUE(agent.Warp({-5, 0, 0}));
        ASSERT_TRUE(agent.SetDestination({5, 0, -10}));
        RunSeconds(1);

        Destroy(yard.stage);
        // The checks come after one more frame, by which time the destroyed stage has let go of
        // its mesh and obstacle.
        engine.RunFrame();
        EXPECT_FALSE(navigation().HasMesh());
        EXPECT_EQ(navigation().meshOwner(), nullptr);
        EXPECT_EQ(navigation().navWorld().ObstacleCount(), 0) << "the gate went with its stage";
        EXPECT_FALSE(agent.isOnMesh());
    }

    SceneObject& next = StageWithWall();
    Activate(next);
    ASSERT_TRUE(agent.isOnMesh());
    // The destination still comes from the last round's SetDestination; it outlived the time
    // without a mesh.
    ASSERT_GT(RunUntil([&] { return agent.hasArrived(); }, 1000), 0) << "walks on the next stage";
    EXPECT_LT(Apart(agent.transform().position(), {5, 0, -10}), 0.1f);
}

// Cloning has to copy the settings before the clone's lifecycle starts, because the clone builds
// its mesh at once with whatever settings it has by then.
TEST_F(NavGroundTest, ClonedStageBuildsWithItsTemplatesSettings) {
    SceneObject& stage = world.CreateTemplateObject("StageTemplate");
    auto& surface = stage.AddComponent<NavGround>();
    NavBuildSettings settings;
    settings.tileSize = 16;
    settings.agentRadius = 0.3f;
    settings.cellSize = 0.25f;
    surface.SetBuildSettings(settings);
    SceneObject& ground = world.CreateTemplateObject("Ground", &stage.transform());
    ground.AddComponent<GroundVolume>().SetSize({20, 0, 20});
    EXPECT_FALSE(navigation().HasMesh()) << "templates get no lifecycle calls";

    // There is no separate activation: the clone is active when Clone returns, and its mesh is
    // already built.
    SceneObject& clone = world.Clone(stage);
    EXPECT_EQ(navigation().meshOwner(), clone.GetComponent<NavGround>());
    const NavBuildSettings& built = navigation().navWorld().Settings();
    EXPECT_EQ(built.tileSize, 16);
    EXPECT_EQ(built.agentRadius, 0.3f);
    EXPECT_EQ(built.cellSize, 0.25f);
}

// A build with no scenery fails, and the mesh of the other stage must survive that. During
// activation the error is logged, while a direct call throws it to the caller.
TEST_F(NavGroundTest, SurfaceWithoutSceneryLogsAndLeavesTheMeshAsItWas) {
    SceneObject& walled = StageWithWall();
    Activate(walled);
    SceneObject& empty = Stage("Empty");
    Activate(empty);

    EXPECT_EQ(navigation().meshOwner(), walled.GetComponent<NavGround>());
    EXPECT_FALSE(empty.GetComponent<NavGround>()->ownsNavMesh());
    // Exactly one entry, so the walled stage before it logged nothing.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("NavGround.OnActivate on 'Empty'"), std::string::npos) << logged[0];
    EXPECT_THROW(empty.GetComponent<NavGround>()->BuildNavMesh(), ArgumentError);

    empty.SetActive(false);
    EXPECT_TRUE(navigation().HasMesh()) << "a surface that never built frees nothing";
}

TEST_F(NavGroundTest, BuildNavMeshRebuildsFromTheSceneryAsItIsNow) {
    SceneObject& stage = FlatStage();
    Activate(stage);
    EXPECT_EQ(PathOn(navigation(), {-5, 0, 0}, {5, 0, 0}).corners.size(), 2u);
    // Added after the mesh was built, so the wall has to be picked up by the explicit rebuild on
    // the next line.
    CrossingWall(*this, stage);
    stage.GetComponent<NavGround>()->BuildNavMesh();
    EXPECT_GT(PathOn(navigation(), {-5, 0, 0}, {5, 0, 0}).corners.size(), 2u);
}

// --- Registration ----------------------------------------------------------------------------------------------

TEST_F(NavGroundTest, ComponentsAreRegisteredWithTheirContentFields) {
    // Types and fields are looked up by these strings, so renaming one in its registration fails
    // here.
    struct Registered {
        const char* type;
        std::vector<const char*> fields;
    };
    const Registered all[] = {
        {"NavAgent",
         {"_speed", "_acceleration", "_angularSpeed", "_radius", "_height", "_stoppingDistance", "_avoidance"}},
        {"NavGround",
         {"_agentRadius", "_agentHeight", "_maxClimb", "_maxSlope", "_cellSize", "_cellHeight", "_tileSize"}},
        {"NavBlocker", {"_size", "_center"}},
    };
    for (const Registered& r : all) {
        SCOPED_TRACE(r.type);
        const TypeInfo* info = TypeRegistry::Instance().Find(r.type);
        // Has to stop the test, as the checks below dereference info.
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->isComponent);
        for (const char* field : r.fields) {
            EXPECT_NE(info->FindField(field), nullptr) << field;
        }
    }
}

TEST_F(NavGroundTest, ClonedAgentKeepsItsSettings) {
    SceneObject& unit = world.CreateTemplateObject("Unit");
    auto& agent = unit.AddComponent<NavAgent>();
    // The checks below compare these values with the clone's; one that was not copied shows up as
    // the clone's default.
    agent.SetParams({.radius = 0.3f,
                     .height = 1.5f,
                     .speed = 5,
                     .acceleration = 4,
                     .angularSpeed = 200,
                     .stoppingDistance = 0.1f,
                     .avoidance = AvoidanceQuality::Low});
    // Cloning through the component copies its object and returns the matching component on the
    // copy.
    const NavAgent& clone = world.Clone(agent);
    EXPECT_EQ(clone.params().speed, 5);
    EXPECT_EQ(clone.params().acceleration, 4);
    EXPECT_EQ(clone.params().angularSpeed, 200);
    EXPECT_EQ(clone.params().radius, 0.3f);
    EXPECT_EQ(clone.params().height, 1.5f);
    EXPECT_EQ(clone.stoppingDistance(), 0.1f);
    EXPECT_EQ(clone.params().avoidance, AvoidanceQuality::Low);
    // The template gets no lifecycle calls, but the clone does, and so it has joined the crowd.
    EXPECT_TRUE(clone.isInCrowd());
}

}  // namespace
}  // namespace engine::navscene
