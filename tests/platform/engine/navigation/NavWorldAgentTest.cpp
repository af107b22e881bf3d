/*
 * Tests agents on the navigation world itself, without scene objects: a mesh is built, agents are
 * added and given destinations, and the world is stepped at a fixed rate until something holds or
 * a limit runs out. Calls such as SetDestination or RemoveObstacle change what the agents want or
 * may cross, and the steps that follow carry it out. Much of the file is about what has to survive
 * a change: destinations through stops, warps, rebuilds and a cleared mesh, and walking speed
 * through a growing crowd. The remaining tests cover avoidance between agents, rejected arguments
 * and repeatable results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "TestStage.h"
#include "platform/engine/Errors.h"
#include "platform/engine/navigation/NavWorld.h"

namespace engine {
namespace {

using navtest::TestSettings;

constexpr float kStep = 0.02f;  // the engine's fixed step

// Length across the ground. Height is left out, so neither the mesh's offset from the ground nor
// climbing counts.
float Flat(Vector3 v) {
    return std::hypot(v.x, v.z);
}
// Agents stand on the mesh, which is only within half a cell height of the ground: compare across the ground.
float Apart(Vector3 a, Vector3 b) {
    return Flat(a - b);
}

class NavWorldAgent : public ::testing::Test {
protected:
    // Steps until `done` holds, checking `each` after every step; the steps taken, or -1 when `limit` ran out.
    int StepUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each = {}) {
        // A step runs before the condition is first asked, so success gives at least 1 and tests
        // can check for a result above 0.
        for (int step = 1; step <= limit; ++step) {
            world.Step(kStep);
            if (each) {
                each();
            }
            if (done()) {
                return step;
            }
        }
        return -1;
    }
    void StepFor(int steps) {
        // The condition does not come true, so exactly this many steps run; the -1 that follows
        // means nothing here.
        StepUntil([] { return false; }, steps);
    }

    // Fresh for each test and without a mesh until the test calls Build.
    NavWorld world;
};

// Checks the position after every step and not just at the end, so a shortcut through the wall
// would be noticed.
TEST_F(NavWorldAgent, WalksAroundAWallAndArrives) {
    world.Build(navtest::GroundWithWall(), TestSettings());
    const Vector3 goal{5, 0, 0};
    const AgentId agent = world.AddAgent({-5, 0, 0});
    ASSERT_TRUE(world.SetDestination(agent, goal));

    // The limit is 20 s. The walk of about 22 m takes a little over 6 s at full speed.
    const int steps = StepUntil([&] { return world.HasArrived(agent); }, 1000,
                                [&] {
                                    const Vector3 p = world.Position(agent);
                                    // A failed assertion leaves this lambda only; the stepping
                                    // goes on and the test fails at its end.
                                    ASSERT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.z) < navtest::kWallHalfLength)
                                        << "went through the wall";
                                });

    ASSERT_GT(steps, 0) << "did not arrive";
    // About 22 m around the wall's end at 3.5 m/s.
    EXPECT_GT(steps * kStep, 2 * std::hypot(5.0f, navtest::kWallHalfLength) / 3.5f);
    EXPECT_LT(Apart(world.Position(agent), goal), 0.1f);
    // Arrival is reported while the agent may still be braking, so it gets half a second to come
    // to rest.
    StepFor(25);
    EXPECT_LT(world.Velocity(agent).Magnitude(), 0.05f) << "an arrived agent stands";
}

// A closed gate does not make the destination invalid. The agent walks as near as it can, waits
// there, and must go on by itself once the obstacle is gone.
TEST_F(NavWorldAgent, WaitsAtAClosedGateAndWalksInWhenItOpens) {
    const navtest::Yard yard = navtest::WalledYard();
    world.Build(yard.geometry, TestSettings());
    const ObstacleId gate = world.AddBoxObstacle(yard.gateCenter, yard.gateHalfExtents);
    const AgentId agent = world.AddAgent({0, 0, 0});
    // Accepted although no way leads there yet: the point itself is on the mesh.
    ASSERT_TRUE(world.SetDestination(agent, yard.inside));

    // 8 s, more than enough to reach the gate, so the checks below see an agent that waits and not
    // one still on its way.
    StepFor(400);
    EXPECT_FALSE(world.HasArrived(agent));
    EXPECT_LT(world.Position(agent).x, yard.westWallX) << "stays outside while the gate is closed";
    EXPECT_GT(world.Position(agent).x, yard.westWallX - 2) << "but walked up to it";

    world.RemoveObstacle(gate);
    // No destination is given again after the removal; the walk must resume from the one already
    // set.
    const int steps = StepUntil([&] { return world.HasArrived(agent); }, 600);
    ASSERT_GT(steps, 0) << "did not walk in once the gate opened";
    EXPECT_LT(Apart(world.Position(agent), yard.inside), 0.1f);
}

// An agent with no mesh near it is kept where it was put, refuses destinations and does not move,
// until a warp finds it a place on the mesh.
TEST_F(NavWorldAgent, IsPlacedOnTheMeshOrOffItUntilWarped) {
    world.Build(navtest::FlatGround(), TestSettings());
    // Starts 1.5 m up and is set down on the mesh below, with x unchanged.
    const AgentId onGround = world.AddAgent({3, 1.5f, 3});
    EXPECT_TRUE(world.IsOnMesh(onGround));
    EXPECT_NEAR(world.Position(onGround).y, 0, 0.15f);
    EXPECT_NEAR(world.Position(onGround).x, 3, 1e-3f);

    const Vector3 far{100, 0, 100};
    const AgentId lost = world.AddAgent(far);
    EXPECT_FALSE(world.IsOnMesh(lost));
    // Exactly the point given, as there is no mesh to move it to.
    EXPECT_EQ(world.Position(lost), far);
    EXPECT_FALSE(world.SetDestination(lost, {0, 0, 0}));
    EXPECT_FALSE(world.Destination(lost).has_value());
    StepFor(5);
    EXPECT_EQ(world.Position(lost), far);

    EXPECT_FALSE(world.Warp(lost, {60, 0, 0})) << "still nowhere near the mesh";
    EXPECT_TRUE(world.Warp(lost, {-2, 0, 1}));
    EXPECT_TRUE(world.IsOnMesh(lost));
    EXPECT_NEAR(world.Position(lost).x, -2, 1e-3f);

    // This agent stands on the mesh, so the refusal comes from the goal. A refused goal must not
    // be stored either.
    EXPECT_FALSE(world.SetDestination(onGround, {100, 0, 0})) << "a destination off the mesh is refused";
    EXPECT_FALSE(world.Destination(onGround).has_value());
}

// Stopping and forgetting are different things: Stop holds the agent but keeps its goal, which may
// even be replaced meanwhile, and Resume walks to the latest one.
TEST_F(NavWorldAgent, StopKeepsTheDestinationAndResumeWalksOn) {
    world.Build(navtest::FlatGround(), TestSettings());
    const Vector3 goal{12, 0, 0};
    const AgentId agent = world.AddAgent({-12, 0, 0});
    world.SetDestination(agent, goal);
    // After 1 s the agent is at full speed: 3.5 m/s takes about 0.44 s at 8 m/s^2.
    StepFor(50);
    ASSERT_GT(Flat(world.Velocity(agent)), 3);

    world.Stop(agent);
    EXPECT_TRUE(world.IsStopped(agent));
    StepFor(50);  // brakes within half a second
    const Vector3 halted = world.Position(agent);
    StepFor(25);
    EXPECT_LT(Apart(world.Position(agent), halted), 1e-3f);
    EXPECT_LT(Flat(world.Velocity(agent)), 1e-3f);
    ASSERT_TRUE(world.Destination(agent).has_value());
    // Compared exactly: the destination comes back as the caller gave it, not as the nearest point
    // of the mesh.
    EXPECT_EQ(*world.Destination(agent), goal);

    // A new destination given while stopped waits for Resume too.
    const Vector3 newGoal{12, 0, 6};
    world.SetDestination(agent, newGoal);
    StepFor(10);
    EXPECT_LT(Apart(world.Position(agent), halted), 1e-3f);

    world.Resume(agent);
    EXPECT_FALSE(world.IsStopped(agent));
    // Has to reach the second goal, 6 m to the side of the first.
    ASSERT_GT(StepUntil([&] { return world.HasArrived(agent); }, 600), 0);
    EXPECT_LT(Apart(world.Position(agent), newGoal), 0.1f);
}

TEST_F(NavWorldAgent, AgentStatesTellWhereEachStandsAndWhetherItWalks) {
    world.Build(navtest::FlatGround(), TestSettings());
    // A radius of its own, to show that the states carry each agent's value and not a shared one.
    const AgentId walker = world.AddAgent({-12, 0, 0}, {.radius = 0.3f});
    const AgentId stopped = world.AddAgent({-12, 0, 4});
    const AgentId idle = world.AddAgent({-12, 0, -4});
    world.SetDestination(walker, {12, 0, 0});
    world.SetDestination(stopped, {12, 0, 4});
    world.Stop(stopped);
    StepFor(10);

    const std::vector<AgentState> states = world.AgentStates();
    // The checks below go by index, so the states must come in the order in which the agents were
    // added.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].id, walker);
    EXPECT_TRUE(states[0].walking);
    EXPECT_FLOAT_EQ(states[0].radius, 0.3f);
    EXPECT_EQ(states[0].position, world.Position(walker));
    EXPECT_GT(Flat(states[0].velocity), 0.1f);
    EXPECT_EQ(states[1].id, stopped);
    // It has a destination but is held by Stop, and that does not count as walking.
    EXPECT_FALSE(states[1].walking);
    EXPECT_EQ(states[2].id, idle);
    EXPECT_FALSE(states[2].walking);
}

// Unlike Stop, ResetPath drops the goal, so there is nothing left to resume.
TEST_F(NavWorldAgent, ResetPathForgetsTheDestinationAndHalts) {
    world.Build(navtest::FlatGround(), TestSettings());
    const AgentId agent = world.AddAgent({-12, 0, 0});
    world.SetDestination(agent, {12, 0, 0});
    StepFor(50);
    world.ResetPath(agent);
    EXPECT_FALSE(world.Destination(agent).has_value());
    StepFor(50);
    EXPECT_LT(Flat(world.Velocity(agent)), 1e-3f);
    // Standing still is not arriving: without a destination the answer is false.
    EXPECT_FALSE(world.HasArrived(agent));
}

// Arrival counts from the stopping distance, and the agent comes to rest somewhere inside it.
TEST_F(NavWorldAgent, StopsWithinItsStoppingDistance) {
    world.Build(navtest::FlatGround(), TestSettings());
    for (float stopping : {0.0f, 1.0f, 3.0f}) {
        SCOPED_TRACE(stopping);
        AgentParams params;
        params.stoppingDistance = stopping;
        const Vector3 goal{10, 0, 0};
        const AgentId agent = world.AddAgent({-10, 0, 0}, params);
        world.SetDestination(agent, goal);
        ASSERT_GT(StepUntil([&] { return world.HasArrived(agent); }, 1000), 0);
        // With a stopping distance of 0 the agent still counts as arrived within 0.05 m, since it
        // could hardly hit the point exactly.
        EXPECT_LE(Apart(world.Position(agent), goal), std::max(stopping, 0.05f) + 1e-3f);
        StepFor(50);
        // It brakes from full speed once inside the stopping distance: v^2 / 2a = 3.5^2 / 16 short of 0.8 m more.
        const float left = Apart(world.Position(agent), goal);
        EXPECT_LE(left, std::max(stopping, 0.05f));
        // For a stopping distance of 3 the agent must rest between 2.2 m and 3 m from the goal.
        // For 0 the bound is negative and does not restrict anything.
        EXPECT_GE(left, stopping - 0.8f);
        EXPECT_TRUE(world.HasArrived(agent));
        // The next round starts from the same spot and walks to the same goal, so this agent must
        // not stand in its way.
        world.RemoveAgent(agent);
    }
}

// The mesh stands up to a cell height above the ground, yet a caller measures arrival from its own point on the
// ground, in 3D: a short stopping distance must hold that way too, wherever the walk starts.
TEST_F(NavWorldAgent, ArrivesWithinItsStoppingDistanceOfTheGroundPointAskedFor) {
    world.Build(navtest::FlatGround(), TestSettings());
    const Vector3 goal{2, 0, 1};
    for (const Vector3 start : {Vector3{-6, 0, 0}, Vector3{5, 0, 4}, Vector3{2, 0, -7}, Vector3{-3, 0, 6}}) {
        for (float stopping : {0.1f, 0.15f}) {
            SCOPED_TRACE(testing::Message() << "from " << start.x << "," << start.z << " stopping " << stopping);
            AgentParams params;
            params.stoppingDistance = stopping;
            const AgentId agent = world.AddAgent(start, params);
            world.SetDestination(agent, goal);
            ASSERT_GT(StepUntil([&] { return world.HasArrived(agent); }, 1000), 0);
            // Measured in 3D and without slack. If the mesh were 0.06 m above the ground, a
            // stopping distance of 0.1 would leave 0.08 m across the ground.
            EXPECT_LE(Vector3::Distance(world.Position(agent), goal), stopping);
            world.RemoveAgent(agent);
        }
    }
}

// A warp takes the agent away from its path, so it must plan again from the new place to the old
// goal. A warp that fails changes nothing.
TEST_F(NavWorldAgent, WarpMovesAtOnceAndKeepsTheDestination) {
    world.Build(navtest::FlatGround(), TestSettings());
    const Vector3 goal{15, 0, 15};
    const AgentId agent = world.AddAgent({0, 0, 0});
    world.SetDestination(agent, goal);
    StepFor(20);

    ASSERT_TRUE(world.Warp(agent, {-15, 0, -15}));
    EXPECT_NEAR(world.Position(agent).x, -15, 1e-3f);
    EXPECT_NEAR(world.Position(agent).z, -15, 1e-3f);
    // The old speed belonged to the old place and is dropped at once, before another step runs.
    EXPECT_EQ(world.Velocity(agent), Vector3{});
    const Vector3 before = world.Position(agent);
    // Too far from the mesh to be placed, so the agent must stay exactly where it was.
    EXPECT_FALSE(world.Warp(agent, {0, 0, 80}));
    EXPECT_EQ(world.Position(agent), before);

    // About 42 m at 3.5 m/s take some 12 s; the limit is 16 s.
    ASSERT_GT(StepUntil([&] { return world.HasArrived(agent); }, 800), 0);
    EXPECT_LT(Apart(world.Position(agent), goal), 0.1f);
}

TEST_F(NavWorldAgent, WalksAtItsSpeed) {
    world.Build(navtest::FlatGround(), TestSettings());
    for (float speed : {1.0f, 2.5f, 5.0f}) {
        SCOPED_TRACE(speed);
        const AgentId agent = world.AddAgent({-18, 0, 0});
        world.SetSpeed(agent, speed);
        EXPECT_EQ(world.Params(agent).speed, speed);
        world.SetDestination(agent, {18, 0, 0});
        StepFor(50);  // past the speed-up: 5 m/s takes 0.625 s at 8 m/s^2
        EXPECT_NEAR(Flat(world.Velocity(agent)), speed, 0.05f * speed);
        // Changed while walking, to show that a new speed takes hold without a new destination.
        world.SetSpeed(agent, speed * 0.5f);
        StepFor(50);
        // The tolerance is still 5 % of the first speed, which makes it 10 % of the halved one.
        EXPECT_NEAR(Flat(world.Velocity(agent)), speed * 0.5f, 0.05f * speed);
        world.RemoveAgent(agent);
    }
}

TEST_F(NavWorldAgent, AgentsWalkingHeadOnPassEachOther) {
    world.Build(navtest::FlatGround(), TestSettings());
    const AgentId east = world.AddAgent({-8, 0, 0});
    // Slightly off the other's line, so the two do not meet in perfect symmetry.
    const AgentId west = world.AddAgent({8, 0, 0.05f});
    world.SetDestination(east, {8, 0, 0});
    world.SetDestination(west, {-8, 0, 0});
    // The distance between centres at which the two bodies touch.
    const float touching = world.Params(east).radius + world.Params(west).radius;

    // Any start value above their first distance of 16 m would do; the minimum is taken after
    // every step.
    float closest = 100;
    const int steps =
        StepUntil([&] { return world.HasArrived(east) && world.HasArrived(west); }, 1500,
                  [&] { closest = std::min(closest, Flat(world.Position(east) - world.Position(west))); });

    ASSERT_GT(steps, 0);
    // Allows the bodies to overlap by a tenth while they squeeze past.
    EXPECT_GT(closest, 0.9f * touching);
    EXPECT_LT(Apart(world.Position(east), {8, 0, 0}), 0.1f);
    EXPECT_LT(Apart(world.Position(west), {-8, 0, 0}), 0.1f);
}

// Two packed squads marching through each other: every agent is in a crowd for most of the way, and still steers
// around the oncoming ones instead of shoving through them.
TEST_F(NavWorldAgent, PackedSquadsWalkingHeadOnPassThroughEachOther) {
    world.Build(navtest::FlatGround(), TestSettings());
    std::vector<AgentId> agents;
    std::vector<Vector3> targets;
    for (const float side : {-1.0f, 1.0f}) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                // Each side gets a block of 16 with rows at 8 to 11 m from the middle and columns
                // at z from -1.5 to 1.5, 1 m apart.
                const Vector3 at{side * (8.0f + static_cast<float>(row)), 0, static_cast<float>(column) - 1.5f};
                agents.push_back(world.AddAgent(at));
                // The mirrored place across x = 0, so the two squads swap blocks and have to pass
                // through each other on the way.
                targets.push_back({-at.x, 0, at.z});
                world.SetDestination(agents.back(), targets.back());
            }
        }
    }
    const float touching = 2 * world.Params(agents[0]).radius;
    float closest = 100;
    // Looks at each pair once: 32 agents make 496 pairs per step.
    const auto measure = [&] {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            for (std::size_t j = i + 1; j < agents.size(); ++j) {
                closest = std::min(closest, Apart(world.Position(agents[i]), world.Position(agents[j])));
            }
        }
    };
    // Through the other squad and at its block: each past the other's starting rows, the squads on the whole in their
    // places. Bodies are kept apart, so one that comes last to a place inside a block already standing may have to
    // wait at its edge.
    const auto allThere = [&] {
        float off = 0;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            // A negative product means the agent is still on the side it started from. The nearest
            // target row is at 8 m, so less than 7 m from the middle is not there yet either.
            if (world.Position(agents[i]).x * targets[i].x < 0 || std::abs(world.Position(agents[i]).x) < 7) {
                return false;
            }
            off += Apart(world.Position(agents[i]), targets[i]);
        }
        // The mean is what counts, so a few may wait further off while the rest are in place.
        return off / static_cast<float>(agents.size()) < 0.5f;
    };
    EXPECT_GT(StepUntil(allThere, 2500, measure), 0);
    // Looser than the 0.9 for two agents alone, as in a packed crowd bodies are pressed together
    // from several sides.
    EXPECT_GT(closest, 0.75f * touching);
}

TEST_F(NavWorldAgent, SeparationSpreadsNeighboursWalkingTogether) {
    world.Build(navtest::FlatGround(), TestSettings());
    // Walks two agents side by side, 1 m apart at the start and with parallel goals, and gives
    // their distance after 100 steps. Without separation nothing drives them much further apart.
    auto spreadAfterTwoSeconds = [&](float weight) {
        AgentParams params;
        params.separationWeight = weight;
        const AgentId left = world.AddAgent({-12, 0, -0.5f}, params);
        const AgentId right = world.AddAgent({-12, 0, 0.5f}, params);
        world.SetDestination(left, {12, 0, -0.5f});
        world.SetDestination(right, {12, 0, 0.5f});
        StepFor(100);
        const float apart = Apart(world.Position(left), world.Position(right));
        // Both are removed so that the second run starts on an empty mesh and differs in its
        // weight alone.
        world.RemoveAgent(left);
        world.RemoveAgent(right);
        return apart;
    };
    const float without = spreadAfterTwoSeconds(0);
    const float with = spreadAfterTwoSeconds(2);
    EXPECT_LT(without, 1.5f);
    EXPECT_GT(with, without + 0.5f);
}

TEST_F(NavWorldAgent, CrowdGrowsPastItsCapacityWithoutStallingWalkers) {
    NavBuildSettings settings = TestSettings();
    // Far fewer than the 13 agents added below, so the crowd has to grow while it is in use.
    settings.maxAgents = 4;
    world.Build(navtest::FlatGround(), settings);
    std::vector<AgentId> agents;
    auto addWalker = [&](int i) {
        // Lanes 2.5 m apart, from z = -15 to z = 12.5, so the walkers hardly affect each other.
        const float z = -15.0f + 2.5f * i;
        agents.push_back(world.AddAgent({-15, 0, z}));
        EXPECT_TRUE(world.IsOnMesh(agents.back()));
        world.SetDestination(agents.back(), {15, 0, z});
    };
    for (int i = 0; i < 6; ++i) {
        addWalker(i);
    }
    StepFor(30);
    for (int i = 6; i < 12; ++i) {
        addWalker(i);  // grows the crowd twice, with the first six under way
    }
    for (int i = 0; i < 6; ++i) {
        // No step has run since the last agents were added, so this speed must have come through
        // the growth itself. A crowd that restarted its agents from rest would show 0.
        EXPECT_GT(Flat(world.Velocity(agents[i])), 1) << "agent " << i << " kept walking";
    }
    // A wider agent than any so far makes the crowd widen too.
    AgentParams wide;
    wide.radius = 1.2f;
    // Its lane at z = 16 is 3.5 m from the nearest walker's.
    agents.push_back(world.AddAgent({0, 0, 16}, wide));
    world.SetDestination(agents.back(), {10, 0, 16});

    const int steps = StepUntil(
        [&] {
            for (AgentId a : agents) {
                if (!world.HasArrived(a)) {
                    return false;
                }
            }
            return true;
        },
        1500);
    EXPECT_GT(steps, 0);
    EXPECT_EQ(world.AgentCount(), 13);
}

// With this many agents asking for a path at once, none may be left waiting for its turn: after
// 0.8 s each one has to be moving.
TEST_F(NavWorldAgent, TwoThousandAgentsAllWalk) {
    world.Build(navtest::FlatGround(120), TestSettings());
    std::vector<AgentId> agents;
    for (int row = 0; row < 40; ++row) {
        for (int column = 0; column < 50; ++column) {
            // A grid at 1.5 m spacing, x from -45 to 28.5 and z from -50 to 8.5. The whole grid
            // walks 30 m towards +z, so nobody comes the other way.
            const Vector3 at{-45.0f + 1.5f * column, 0, -50.0f + 1.5f * row};
            agents.push_back(world.AddAgent(at));
            world.SetDestination(agents.back(), at + Vector3{0, 0, 30});
        }
    }
    ASSERT_EQ(world.AgentCount(), 2000);
    StepFor(40);
    int walking = 0;
    for (AgentId a : agents) {
        // Stops the test at the first agent off the mesh, which would otherwise fail the count
        // without saying why.
        ASSERT_TRUE(world.IsOnMesh(a));
        walking += Flat(world.Velocity(a)) > 0.5f ? 1 : 0;
    }
    EXPECT_EQ(walking, 2000);
}

// The id of a removed agent must not come to mean another agent. Using it is an error, even for a
// second removal.
TEST_F(NavWorldAgent, RemovedAgentsAreGoneForGood) {
    world.Build(navtest::FlatGround(), TestSettings());
    const AgentId gone = world.AddAgent({0, 0, 0});
    const AgentId stays = world.AddAgent({5, 0, 0});
    world.SetDestination(stays, {5, 0, 10});
    world.RemoveAgent(gone);
    const AgentId next = world.AddAgent({-5, 0, 0});
    // Added right after the removal, when a freed place could be taken again; the id must differ
    // all the same.
    EXPECT_NE(next, gone);
    EXPECT_EQ(world.AgentCount(), 2);

    const std::function<void()> uses[] = {
        [&] { world.Position(gone); },
        [&] { world.Velocity(gone); },
        [&] { world.SetDestination(gone, {1, 0, 1}); },
        [&] { world.Stop(gone); },
        [&] { world.Resume(gone); },
        [&] { world.Warp(gone, {1, 0, 1}); },
        [&] { world.SetSpeed(gone, 2); },
        [&] { world.HasArrived(gone); },
        [&] { world.RemoveAgent(gone); },
        [&] { world.Position(AgentId{}); },
    };
    // The list ends with a default id, which was not handed out by AddAgent and is refused like a
    // stale one.
    for (std::size_t i = 0; i < std::size(uses); ++i) {
        EXPECT_THROW(uses[i](), ArgumentError) << "use " << i;
    }
    // The rejected calls must not have disturbed the agent that is still there.
    ASSERT_GT(StepUntil([&] { return world.HasArrived(stays); }, 500), 0);
}

// A rejected call throws and leaves the world as it was, which the two checks after the loop
// confirm.
TEST_F(NavWorldAgent, BadArgumentsAreRejected) {
    world.Build(navtest::FlatGround(), TestSettings());
    const AgentId agent = world.AddAgent({0, 0, 0});
    const struct {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"zero radius",
         [&] {
             // The single positional value fills the radius.
             world.AddAgent({0, 0, 0}, AgentParams{0.0f});
         }},
        {"negative speed", [&] { world.SetSpeed(agent, -1); }},
        {"negative angular speed",
         [&] {
             world.AddAgent({0, 0, 0}, AgentParams{.angularSpeed = -1});
         }},
        {"negative stopping distance", [&] { world.SetStoppingDistance(agent, -0.1f); }},
        {"negative step", [&] { world.Step(-kStep); }},
        {"negative obstacle extents",
         [&] {
             world.AddBoxObstacle({0, 0, 0}, {1, -1, 1});
         }},
        {"negative sample distance",
         [&] {
             world.SamplePosition({0, 0, 0}, -1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.call(), ArgumentError);
    }
    // The failing AddAgent calls left no half-made agent behind.
    EXPECT_EQ(world.AgentCount(), 1);
    // The refused speed of -1 was not stored.
    EXPECT_EQ(world.Params(agent).speed, AgentParams{}.speed);
}

// Agents belong to the world and not to its mesh. A new build places them on the new mesh with
// their destinations, and after Clear they wait for the next one.
TEST_F(NavWorldAgent, AgentsOutliveRebuildsAndClear) {
    world.Build(navtest::FlatGround(), TestSettings());
    const Vector3 goal{15, 0, 0};
    const AgentId agent = world.AddAgent({-15, 0, 0});
    world.SetDestination(agent, goal);
    StepFor(50);
    const Vector3 walked = world.Position(agent);

    // Replaces the mesh under a walking agent. After 1 s it is still well short of the new wall at
    // x = 0, so its place remains walkable.
    world.Build(navtest::GroundWithWall(), TestSettings());
    EXPECT_TRUE(world.IsOnMesh(agent));
    // Placing it on the new mesh may shift it a little, but must not send it back to its start.
    EXPECT_LT(Apart(world.Position(agent), walked), 0.15f);
    ASSERT_TRUE(world.Destination(agent).has_value());

    world.Clear();
    EXPECT_FALSE(world.IsOnMesh(agent));
    const Vector3 cleared = world.Position(agent);
    StepFor(10);
    // Steps without a mesh are allowed and leave the agent exactly in place.
    EXPECT_EQ(world.Position(agent), cleared);

    world.Build(navtest::GroundWithWall(), TestSettings());
    // No destination is given again after the first, so it has lasted through a rebuild and a
    // clear.
    ASSERT_GT(StepUntil([&] { return world.HasArrived(agent); }, 1500), 0);
    EXPECT_LT(Apart(world.Position(agent), goal), 0.1f);
}

// The order of adding and building is free: an agent added early is off the mesh until Build
// places it.
TEST_F(NavWorldAgent, AgentAddedBeforeTheMeshIsPlacedByTheBuild) {
    const AgentId agent = world.AddAgent({2, 1, 2});
    EXPECT_FALSE(world.IsOnMesh(agent));
    // There is no mesh to warp onto yet, so even a harmless point is refused.
    EXPECT_FALSE(world.Warp(agent, {0, 0, 0}));
    world.Step(kStep);

    world.Build(navtest::FlatGround(), TestSettings());
    EXPECT_TRUE(world.IsOnMesh(agent));
    EXPECT_NEAR(world.Position(agent).y, 0, 0.15f);
}

TEST_F(NavWorldAgent, ObstacleDroppedOnAStandingAgentPushesItOut) {
    world.Build(navtest::FlatGround(), TestSettings());
    const AgentId agent = world.AddAgent({0.2f, 0, 0});
    StepFor(5);
    // The box covers x and z in [-0.5, 0.5], and the agent stands inside it at x = 0.2.
    world.AddBoxObstacle({0, 1, 0}, {0.5f, 1, 0.5f});
    // Just 0.1 s, too short to walk out at 3.5 m/s, so the agent has to be moved onto the mesh
    // that is left.
    StepFor(5);
    EXPECT_TRUE(world.IsOnMesh(agent));
    const Vector3 p = world.Position(agent);
    // The larger of the two offsets tells whether a point is outside a square. The bound is 0.3 m
    // beyond the box's side, as the mesh also keeps an agent's width away from it.
    EXPECT_GT(std::max(std::abs(p.x), std::abs(p.z)), 0.8f) << "stands outside the carved box";
    // Asks the mesh itself whether it has a walkable point close to where the agent now stands.
    EXPECT_TRUE(world.SamplePosition(p, 0.25f).has_value());
}

// The agent waits where its partial path ends, at the south half of a barrier, far from the north half that falls,
// so the rebuild leaves its path as it was; it must still be sent on within a few steps.
TEST_F(NavWorldAgent, ABarrierFallingElsewhereSendsTheWaitingAgentOnWithinAFewSteps) {
    world.Build(navtest::FlatGround(), TestSettings());
    // The two halves cover z in [-21.1, 0.1] and [-0.1, 21.1]. They overlap by 0.2 m in the
    // middle, so there is no way between them.
    world.AddBoxObstacle({5, 1, -10.5f}, {0.25f, 1, 10.6f});
    const ObstacleId north = world.AddBoxObstacle({5, 1, 10.5f}, {0.25f, 1, 10.6f});
    const AgentId agent = world.AddAgent({0, 0, -15});
    ASSERT_TRUE(world.SetDestination(agent, {10, 0, -15}));
    StepFor(200);  // long enough for the crowd's own replans of the partial path to have run
    // Confirms the starting point of the test: the agent has come up to the barrier at x = 5 and
    // stands there.
    ASSERT_GT(world.Position(agent).x, 4) << "waits at the barrier";
    ASSERT_LT(Flat(world.Velocity(agent)), 0.3f);

    world.RemoveObstacle(north);
    const int steps = StepUntil([&] { return Flat(world.Velocity(agent)) > 1.0f; }, 100);
    EXPECT_GT(steps, 0);
    // Reaching 1 m/s at 8 m/s^2 alone takes about 7 steps, so the new path must be under way
    // almost at once.
    EXPECT_LE(steps, 8);
    EXPECT_GT(StepUntil([&] { return world.HasArrived(agent); }, 1000), 0);
}

// Callers refresh destinations every few steps; the walk goes on as if it were given once.
TEST_F(NavWorldAgent, ADestinationGivenAgainAndAgainIsStillWalkedTo) {
    world.Build(navtest::GroundWithWall(), TestSettings());
    const Vector3 goal{5, 0, 0};
    const AgentId agent = world.AddAgent({-5, 0, 0});
    int steps = 0;
    // Steps by hand instead of through StepUntil, because the destination has to be given before
    // every step.
    for (; steps < 1000 && !world.HasArrived(agent); ++steps) {
        // The offset is fixed, so the same point is given each time, 1 mm from the goal. If each
        // call threw the path away, the agent might not get going.
        ASSERT_TRUE(world.SetDestination(agent, goal + Vector3{0.001f, 0, 0}));
        world.Step(kStep);
    }
    ASSERT_LT(steps, 1000) << "did not arrive";
    EXPECT_LT(Apart(world.Position(agent), goal), 0.1f);
    // The latest point given is the one remembered, exactly as given.
    EXPECT_EQ(world.Destination(agent), (goal + Vector3{0.001f, 0, 0}));
}

// An agent that stood (no destination, then arrived) steers around an oncoming one once it walks again.
TEST_F(NavWorldAgent, AStandingAgentThatWalksAgainAvoidsOthers) {
    world.Build(navtest::FlatGround(), TestSettings());
    const AgentId east = world.AddAgent({-8, 0, 0});
    // Lets the agent stand without a destination for a while, the first of the two ways of
    // standing tested here.
    StepFor(10);
    // A walk of 1 m that ends in arrival, the second way of standing.
    world.SetDestination(east, {-7, 0, 0});
    ASSERT_GT(StepUntil([&] { return world.HasArrived(east); }, 200), 0);
    StepFor(10);
    const AgentId west = world.AddAgent({8, 0, 0.05f});
    world.SetDestination(east, {8, 0, 0});
    world.SetDestination(west, {-8, 0, 0});
    const float touching = world.Params(east).radius + world.Params(west).radius;
    float closest = 100;
    // The step count is not checked: this test asks how close the two come, and arrival merely
    // ends the run.
    StepUntil([&] { return world.HasArrived(east) && world.HasArrived(west); }, 1500,
              [&] { closest = std::min(closest, Flat(world.Position(east) - world.Position(west))); });
    EXPECT_GT(closest, 0.9f * touching);
}

// The same calls give the same positions, to the bit.
TEST_F(NavWorldAgent, RunsAreDeterministic) {
    // Builds its own world each time, so nothing can carry over from the first run to the second.
    // Gate, crowd and shared goals are there to bring obstacle changes and avoidance into the
    // comparison.
    auto run = [] {
        const navtest::Yard yard = navtest::WalledYard();
        NavWorld w;
        w.Build(yard.geometry, TestSettings());
        const ObstacleId gate = w.AddBoxObstacle(yard.gateCenter, yard.gateHalfExtents);
        std::vector<AgentId> agents;
        for (int i = 0; i < 12; ++i) {
            // Integer division makes three rows of four: x from -10 to -7 and z at -3, -1.5 and 0.
            agents.push_back(w.AddAgent({-10.0f + (i % 4), 0, -3.0f + (i / 4) * 1.5f}));
            // Three goals 1 m apart for twelve agents, so they crowd together and have to avoid
            // each other.
            w.SetDestination(agents.back(), yard.inside + Vector3{0, 0, (i % 3) - 1.0f});
        }
        for (int step = 0; step < 600; ++step) {
            // The gate opens after 5 s, in the middle of the run, so the mesh changes while agents
            // are under way.
            if (step == 250) {
                w.RemoveObstacle(gate);
            }
            w.Step(kStep);
        }
        std::vector<Vector3> positions;
        for (AgentId a : agents) {
            positions.push_back(w.Position(a));
        }
        return positions;
    };
    const std::vector<Vector3> first = run();
    // Exact equality without a tolerance: a difference in the last bit of one coordinate fails the
    // test.
    EXPECT_EQ(first, run());
    // Two runs in which nobody moved would be equal too, so the first agent must have got past the
    // yard's west wall.
    EXPECT_GT(first.front().x, 8) << "the run got somewhere: into the yard";
}

}  // namespace
}  // namespace engine
