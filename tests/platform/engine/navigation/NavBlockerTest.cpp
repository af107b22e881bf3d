/*
 * Checks that a NavBlocker cuts its box out of the navigation mesh, and that the hole follows the
 * blocker as it is switched, moved, resized or destroyed. Most tests look at it through an agent:
 * StatusOf asks for a path past the blocker, which is Partial while the way is shut and Complete
 * once it is open. Timing is part of what is checked: switching a blocker or changing its shape
 * shows in the very next query, whereas moving its object or destroying it shows only after a
 * frame. The last two tests need no mesh and look at the box alone.
 */
#include "platform/engine/navigation/NavBlocker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/Errors.h"
#include "tests/platform/engine/navigation/NavScene.h"
#include "tests/support/CaseNames.h"

namespace engine::navscene {
namespace {

using NavBlockerTest = NavScene;

// The return value of CalculatePath is dropped because it is true for partial and complete paths
// alike. Each call asks afresh, so two calls around a change show its effect on the mesh.
PathStatus StatusOf(const NavAgent& agent, Vector3 target) {
    NavPath path;
    agent.CalculatePath(target, path);
    return path.status;
}

// --- The gate of a walled yard ----------------------------------------------------------------------------------

struct OpenCase {
    const char* name;
    KARVOLD_CASE_PRINTS_NAME(OpenCase)
    std::function<void(SceneObject& gate)> open;
    bool atEndOfFrame;                             // destruction waits for the end of the frame
    // An empty function also tells the test to leave the gate pointer alone, since the object
    // behind it has been destroyed.
    std::function<void(SceneObject& gate)> close;  // null when the gate is gone for good
};

class NavBlockerGate : public NavScene, public ::testing::WithParamInterface<OpenCase> {};

// The path into the yard is partial until the gate goes; then an agent walks in.
TEST_P(NavBlockerGate, PartialUntilTheGateGoesThenAnAgentWalksIn) {
    const OpenCase& c = GetParam();
    Yard yard = WalledYard();
    Activate(*yard.stage);
    NavAgent& agent = Agent("Unit", {0, 0, 0});
    EXPECT_EQ(StatusOf(agent, yard.inside), PathStatus::Partial);
    ASSERT_TRUE(agent.SetDestination(yard.inside));
    // The gap is near x = 8, which takes about 2.5 s to reach at 3.5 m/s. Six seconds are enough
    // to come to rest at the end of the partial path, and that must not count as arriving.
    RunSeconds(6);
    EXPECT_FALSE(agent.hasArrived());
    const float waiting = agent.transform().position().x;
    EXPECT_LT(waiting, yard.westWallX) << "stays outside while the gate stands";
    EXPECT_GT(waiting, yard.westWallX - 2) << "but walked up to it";

    c.open(*yard.gate);
    if (c.atEndOfFrame) {
        // Destroy only marks the gate, so until the frame ends its hole must still be in the mesh.
        EXPECT_EQ(StatusOf(agent, yard.inside), PathStatus::Partial) << "not gone before the frame ends";
        engine.RunFrame();
    }
    EXPECT_EQ(navigation().obstacleCount(), 0u);
    EXPECT_EQ(StatusOf(agent, yard.inside), PathStatus::Complete);
    // No new SetDestination is given: the waiting agent has to notice the changed mesh and find
    // the way in by itself.
    ASSERT_GT(RunUntil([&] { return agent.hasArrived(); }, 500), 0) << "walks in through the open gate";
    EXPECT_LT(Apart(agent.transform().position(), yard.inside), 0.1f);

    if (c.close) {
        c.close(*yard.gate);
        EXPECT_EQ(navigation().obstacleCount(), 1u);
        // The agent is now inside the yard, so the question is turned round and asks for the way
        // out.
        EXPECT_EQ(StatusOf(agent, {0, 0, 0}), PathStatus::Partial) << "shut in again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NavBlockerGate,
    ::testing::Values(OpenCase{"DeactivateTheGate", [](SceneObject& g) { g.SetActive(false); }, false,
                               [](SceneObject& g) { g.SetActive(true); }},
                      OpenCase{"DisableTheObstacle",
                               [](SceneObject& g) { g.GetComponent<NavBlocker>()->SetEnabled(false); }, false,
                               [](SceneObject& g) { g.GetComponent<NavBlocker>()->SetEnabled(true); }},
                      OpenCase{"DestroyTheGate", [](SceneObject& g) { Destroy(&g); }, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavBlockerTest, ObstacleEnabledBeforeTheMeshIsCarvedIntoIt) {
    Yard yard = WalledYard();
    // With the yard's own gate out of the way, only the barricade can be what makes the path
    // partial.
    yard.gate->SetActive(false);
    SceneObject& barricade = world.CreateSceneObject("Barricade");
    barricade.transform().SetPosition({8, 1.5f, 0});
    // Centred on z = 0 and 2.2 m deep, the box covers z from -1.1 to 1.1 and so fills the gap.
    barricade.AddComponent<NavBlocker>().SetSize({0.5f, 3, 2.2f});
    // The barricade exists before the mesh does, so activating the stage has to carve the blockers
    // already present.
    Activate(*yard.stage);
    NavAgent& agent = Agent("Unit", {0, 0, 0});

    EXPECT_EQ(StatusOf(agent, yard.inside), PathStatus::Partial);
    barricade.SetActive(false);
    EXPECT_EQ(StatusOf(agent, yard.inside), PathStatus::Complete);
}

// --- An obstacle that moves -------------------------------------------------------------------------------------

struct ShiftCase {
    const char* name;
    KARVOLD_CASE_PRINTS_NAME(ShiftCase)
    std::function<void(NavBlocker&)> shift;
    bool atNextStep;  // moving the object is seen at the next fixed step; changing the obstacle, at once
};

class NavBlockerShift : public NavScene, public ::testing::WithParamInterface<ShiftCase> {};

// Starts with a door that shuts the gap and applies one change that clears it. For a change to the
// object, the path must still be partial before the frame, which pins down when the move is
// noticed.
TEST_P(NavBlockerShift, IsCarvedWhereItIsNow) {
    const ShiftCase& c = GetParam();
    Yard yard = WalledYard();
    yard.gate->SetActive(false);
    Activate(*yard.stage);
    // A door hung on the gap's north post: its leaf reaches a metre south of the hinge, shutting the gap.
    SceneObject& door = world.CreateSceneObject("Door");
    door.transform().SetPosition({8, 1.5f, 1});
    auto& obstacle = door.AddComponent<NavBlocker>();
    obstacle.SetSize({0.5f, 3, 2.2f});
    // The centre is an offset from the hinge at z = 1, so the box is centred on z = 0 and covers
    // -1.1 to 1.1.
    obstacle.SetCenter({0, 0, -1});
    NavAgent& agent = Agent("Unit", {0, 0, 0});
    ASSERT_EQ(StatusOf(agent, yard.inside), PathStatus::Partial);

    c.shift(obstacle);
    if (c.atNextStep) {
        EXPECT_EQ(StatusOf(agent, yard.inside), PathStatus::Partial);
        engine.RunFrame();
    }
    EXPECT_EQ(StatusOf(agent, yard.inside), PathStatus::Complete);
    // The blocker must still be carving at its new place. A way that opened because the hole was
    // simply dropped would not do.
    EXPECT_TRUE(obstacle.isCarving());
}

INSTANTIATE_TEST_SUITE_P(Ways, NavBlockerShift,
                         ::testing::Values(ShiftCase{"MovedAway",
                                                     [](NavBlocker& o) {
                                                         o.transform().SetPosition({0, 1.5f, -15});
                                                     },
                                                     true},
                                           // Swung a quarter turn outwards about its hinge, the leaf stands along the
                                           // wall, leaving most of the gap.
                                           ShiftCase{"SwungOpen",
                                                     [](NavBlocker& o) {
                                                         // The offset turns with the object, so the leaf now
                                                         // covers only z from 0.75 to 1.25, and its 2.2 m lie
                                                         // along x.
                                                         o.transform().SetRotation(Quaternion::Euler({0, 90, 0}));
                                                     },
                                                     true},
                                           ShiftCase{"LeafSlidNorth",
                                                     [](NavBlocker& o) {
                                                         // The box is now centred on z = 1 + 1 = 2 and covers
                                                         // 0.9 to 3.1, almost clear of the gap. The object
                                                         // itself has not moved, so no frame is needed.
                                                         o.SetCenter({0, 0, 1});
                                                     },
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

// At first the agent can step round a post half a metre wide. Grown to 50 m, it reaches 25 m
// either way from the origin and leaves no way past, and the query sees this without a frame in
// between.
TEST_F(NavBlockerTest, GrowingAcrossTheStageClosesTheWayAtOnce) {
    Activate(FlatStage());
    SceneObject& fence = world.CreateSceneObject("Fence");
    auto& obstacle = fence.AddComponent<NavBlocker>();
    obstacle.SetSize({0.5f, 2, 0.5f});
    NavAgent& agent = Agent("Unit", {-5, 0, 0});
    ASSERT_EQ(StatusOf(agent, {5, 0, 0}), PathStatus::Complete);
    obstacle.SetSize({0.5f, 2, 50});
    EXPECT_EQ(StatusOf(agent, {5, 0, 0}), PathStatus::Partial);
}

// Carving changes the mesh, so movements below the thresholds are let pass. The change count
// stands for that work: it must hold still under a small drift and rise after a real move.
TEST_F(NavBlockerTest, SmallDriftIsNotCarvedAgain) {
    Activate(FlatStage());
    SceneObject& crate = world.CreateSceneObject("Crate");
    auto& obstacle = crate.AddComponent<NavBlocker>();
    const std::uint64_t changes = navigation().changeCount();
    // Position and turn are both set to half their thresholds, so neither is enough on its own and
    // together they must not add up to a new carving.
    crate.transform().SetPosition({NavBlocker::kMoveThreshold / 2, 0, 0});
    crate.transform().SetRotation(Quaternion::Euler({0, NavBlocker::kTurnThreshold / 2, 0}));
    engine.RunFrames(3);
    EXPECT_EQ(navigation().changeCount(), changes);
    // This is two thresholds from the carved place and one and a half from the drifted one, so it
    // counts as a move from either.
    crate.transform().SetPosition({NavBlocker::kMoveThreshold * 2, 0, 0});
    engine.RunFrame();
    EXPECT_GT(navigation().changeCount(), changes);
    EXPECT_TRUE(obstacle.isCarving());
}

// The sizes are multiplied by the absolute scale: {1, 2, 3} by {2, 1, 1} gives {2, 2, 3}, hence
// half extents of {1, 1, 1.5}. The centre is {1, 2, 3} plus {0, 1, 0}, giving {1, 3, 3}; a
// vertical offset is not affected by a turn about y.
TEST_F(NavBlockerTest, WorldBoxTakesTheObjectsPlacement) {
    SceneObject& go = world.CreateSceneObject("Crate");
    go.transform().SetPosition({1, 2, 3});
    go.transform().SetRotation(Quaternion::Euler({0, 30, 0}));
    go.transform().SetLocalScale({2, 1, -1});  // a mirroring scale still gives a box of positive size
    auto& obstacle = go.AddComponent<NavBlocker>();
    obstacle.SetSize({1, 2, 3});
    obstacle.SetCenter({0, 1, 0});

    const NavBox box = obstacle.WorldBox();
    EXPECT_NEAR(box.center.x, 1, 1e-4f);
    EXPECT_NEAR(box.center.y, 3, 1e-4f);
    EXPECT_NEAR(box.center.z, 3, 1e-4f);
    EXPECT_NEAR(box.halfExtents.x, 1, 1e-4f);
    EXPECT_NEAR(box.halfExtents.y, 1, 1e-4f);
    EXPECT_NEAR(box.halfExtents.z, 1.5f, 1e-4f);
    EXPECT_NEAR(box.yRotation, 30, 1e-3f);
}

// A refused size or centre must leave the blocker as it was, here with its default unit box
// centred on the object.
TEST_F(NavBlockerTest, BadShapesAreRejected) {
    auto& obstacle = world.CreateSceneObject("Crate").AddComponent<NavBlocker>();
    EXPECT_THROW(obstacle.SetSize({1, -1, 1}), ArgumentError);
    EXPECT_THROW(obstacle.SetSize({1, INFINITY, 1}), ArgumentError);
    EXPECT_THROW(obstacle.SetCenter({NAN, 0, 0}), ArgumentError);
    EXPECT_EQ(obstacle.size(), (Vector3{1, 1, 1}));
    EXPECT_EQ(obstacle.center(), Vector3{});
}

}  // namespace
}  // namespace engine::navscene
