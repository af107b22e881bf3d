#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "TestStage.h"
#include "platform/engine/Errors.h"
#include "platform/engine/navigation/CrowdMeter.h"
#include "platform/engine/navigation/NavWorld.h"

namespace engine {
namespace {

constexpr double kStep = 0.02;

AgentState Agent(std::uint64_t id, Vector3 position, bool walking = true, float radius = 0.5f) {
    return {.id = AgentId{id}, .position = position, .velocity = {}, .radius = radius, .walking = walking};
}

// One agent's stalled seconds over `seconds` of steps, read where `at` puts it after each step.
double StalledOver(double seconds, const std::function<AgentState(double)>& at) {
    CrowdMeter meter;
    const int steps = static_cast<int>(std::lround(seconds / kStep));
    for (int step = 1; step <= steps; ++step)
        meter.Add({at(step * kStep)}, kStep);
    return meter.StalledUnitSeconds();
}

TEST(CrowdMeter, AnAgentIsStalledWhileItsWalkOfTwoSecondsGotItLessThanTwentyCentimetres) {
    struct Case {
        const char* what;
        Vector3 velocity{};
        float swayMetres = 0;  // to and fro along x, back where it was every 2 s
        bool walking = true;
        double breakAt = -1;  // a step at which it does not walk
        double seconds = 3;
        double stalled = 0;
    };
    const Case cases[] = {
        // Judged from 2 s after its first step on: 1 s of the 3.
        {.what = "standing", .stalled = 1.0},
        {.what = "creeping at 0.05 m/s", .velocity = {0.05f, 0, 0}, .stalled = 1.0},
        {.what = "walking at 0.15 m/s", .velocity = {0, 0, -0.15f}, .stalled = 0},
        {.what = "climbing in place: across the ground only counts", .velocity = {0, 1, 0}, .stalled = 1.0},
        {.what = "jostled to and fro, getting nowhere", .swayMetres = 1, .stalled = 1.0},
        {.what = "standing and not asked to move", .walking = false, .stalled = 0},
        {.what = "standing, its walk broken for a step: judged again 2 s after",
         .breakAt = 1.5,
         .seconds = 4,
         .stalled = 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double stalled = StalledOver(c.seconds, [&c](double t) {
            const Vector3 at = c.velocity * static_cast<float>(t) +
                               Vector3{c.swayMetres * static_cast<float>(std::sin(std::numbers::pi * t)), 0, 0};
            return Agent(1, Vector3{3, 0, -2} + at, c.walking && std::abs(t - c.breakAt) > 1e-6);
        });
        EXPECT_NEAR(stalled, c.stalled, 1e-6);
    }
}

TEST(CrowdMeter, StalledSecondsAddUpOverAgentsAndAnAgentMissingFromAStepStartsAfresh) {
    CrowdMeter meter;
    for (int step = 1; step <= 160; ++step) {
        std::vector<AgentState> agents{Agent(1, {0, 0, 0}), Agent(2, {5, 0, 0})};
        if (step <= 100 || step > 120)  // gone before it was judged, back too late to be judged again
            agents.push_back(Agent(3, {10, 0, 0}));
        if (step > 50)  // judged 2 s after it came
            agents.push_back(Agent(4, {15, 0, 0}));
        meter.Add(agents, kStep);
    }
    EXPECT_NEAR(meter.StalledUnitSeconds(), 2 * 1.2 + 0.2, 1e-6);
    EXPECT_NEAR(meter.Seconds(), 3.2, 1e-9);

    meter.Add({Agent(1, {0, 0, 0})}, 0);
    EXPECT_NEAR(meter.StalledUnitSeconds(), 2.6, 1e-6) << "a frame without a step adds nothing";
    EXPECT_THROW(meter.Add(std::vector<AgentState>{}, -kStep), ArgumentError);
    meter.Restart();
    EXPECT_EQ(meter.StalledUnitSeconds(), 0);
    EXPECT_EQ(meter.Seconds(), 0);
}

// A crowd of the real navigation: an agent pressed against the closed gate of a yard it was sent into is stalled
// for as long as it presses; one sent across open ground walks and arrives, stalled never.
TEST(CrowdMeter, AnAgentAtAClosedGateIsStalledAndOneWalkingFreeIsNot) {
    const navtest::Yard yard = navtest::WalledYard();
    NavWorld world;
    world.Build(yard.geometry, navtest::TestSettings());
    world.AddBoxObstacle(yard.gateCenter, yard.gateHalfExtents);
    const AgentId pressing = world.AddAgent({4, 0, 0});
    const AgentId free = world.AddAgent({-4, 0, 10});
    ASSERT_TRUE(world.SetDestination(pressing, yard.inside));
    ASSERT_TRUE(world.SetDestination(free, {-4, 0, -10}));

    CrowdMeter pressingMeter, freeMeter;
    for (int step = 0; step < 500; ++step) {  // 10 s
        world.Step(static_cast<float>(kStep));
        const std::vector<AgentState> agents = world.AgentStates();
        ASSERT_EQ(agents.size(), 2u);
        pressingMeter.Add({agents[0]}, kStep);
        freeMeter.Add({agents[1]}, kStep);
    }
    EXPECT_TRUE(world.HasArrived(free));
    EXPECT_EQ(freeMeter.StalledUnitSeconds(), 0);
    // About 4 m to the gate at 3.5 m/s, and 2 s before a stand is a stall: some 6.5 of the 10 s.
    EXPECT_GT(pressingMeter.StalledUnitSeconds(), 5.0);
    EXPECT_LE(pressingMeter.StalledUnitSeconds(), 8.0);
}

TEST(CrowdOverlap, PairsCountWhenTheirCirclesOverlapBeyondRounding) {
    struct Case {
        float apart;
        float radiusA;
        float radiusB;
        int pairs;
        double mean;
    };
    const Case cases[] = {
        {.apart = 0.8f, .radiusA = 0.5f, .radiusB = 0.5f, .pairs = 1, .mean = 0.2},
        {.apart = 0.5f, .radiusA = 0.3f, .radiusB = 0.6f, .pairs = 1, .mean = 0.4},
        {.apart = 0, .radiusA = 0.4f, .radiusB = 0.4f, .pairs = 1, .mean = 0.8},
        {.apart = 1.0f, .radiusA = 0.5f, .radiusB = 0.5f, .pairs = 0, .mean = 0},
        {.apart = 0.9995f, .radiusA = 0.5f, .radiusB = 0.5f, .pairs = 0, .mean = 0},
        {.apart = 3.0f, .radiusA = 0.5f, .radiusB = 0.5f, .pairs = 0, .mean = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apart);
        // Apart across the ground on a slant; one stands higher, which does not count.
        const float along = c.apart / std::sqrt(2.0f);
        const CrowdOverlap overlap = MeasureOverlap(
            {Agent(1, {-7, 0, 3}, true, c.radiusA), Agent(2, {-7 + along, 2, 3 + along}, false, c.radiusB)});
        EXPECT_EQ(overlap.pairs, c.pairs);
        EXPECT_NEAR(overlap.meanMetres, c.mean, 1e-5);
        EXPECT_NEAR(overlap.deepestMetres, c.mean, 1e-5);
    }
    EXPECT_EQ(MeasureOverlap({}).pairs, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const CrowdOverlap lost = MeasureOverlap({Agent(1, {0, 0, 0}), Agent(2, {nan, 0, 0}), Agent(3, {0.5f, 0, nan})});
    EXPECT_EQ(lost.pairs, 0) << "a position not a number overlaps nothing";
}

// The grid must find every pair that comparing each agent with every other finds, across cell edges, on both sides
// of the origin, with agents of different widths.
TEST(CrowdOverlap, TheGridFindsWhatComparingEveryPairFinds) {
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<AgentState> agents;
    for (std::uint64_t i = 1; i <= 600; ++i)
        agents.push_back(Agent(i, {-12 + 24 * next(), 0, -12 + 24 * next()}, true, 0.2f + 0.5f * next()));
    agents.push_back(Agent(601, {0, 0, 0}, true, 0.7f));  // on cell corners
    agents.push_back(Agent(602, {-1.4f, 0, 1.4f}, true, 0.7f));

    int pairs = 0;
    double sum = 0, deepest = 0;
    for (std::size_t i = 0; i < agents.size(); ++i)
        for (std::size_t j = i + 1; j < agents.size(); ++j) {
            const double depth =
                agents[i].radius + agents[j].radius -
                std::hypot(agents[i].position.x - agents[j].position.x, agents[i].position.z - agents[j].position.z);
            if (depth > CrowdOverlap::kTolerance) {
                ++pairs;
                sum += depth;
                deepest = std::max(deepest, depth);
            }
        }
    const CrowdOverlap overlap = MeasureOverlap(agents);
    ASSERT_GT(pairs, 100) << "a crowd dense enough to show a missed pair";
    EXPECT_EQ(overlap.pairs, pairs);
    EXPECT_NEAR(overlap.meanMetres, sum / pairs, 1e-5);
    EXPECT_NEAR(overlap.deepestMetres, deepest, 1e-5);
}

TEST(CrowdOverlap, AgentsWhoseCentresLieInAnObstaclesBoxAreCounted) {
    NavWorld world;
    world.Build(navtest::FlatGround(), navtest::TestSettings());
    world.AddBoxObstacle({4, 1, 0}, {1, 1, 3}, 90);  // 6 m along x, 2 m along z once turned
    const std::vector<AgentState> agents{Agent(1, {4, 0, 0}), Agent(2, {6.5f, 0, 0.5f}), Agent(3, {4, 0, 1.5f}),
                                         Agent(4, {-4, 0, 0})};
    EXPECT_EQ(CountInsideObstacles(world, agents), 2);
}

}  // namespace
}  // namespace engine
