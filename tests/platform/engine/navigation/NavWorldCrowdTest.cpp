#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestStage.h"
#include "platform/engine/navigation/NavWorld.h"

// The crowd as a whole: many agents at once keep apart, stay out of walls and get where they are sent.
namespace engine {
namespace {

constexpr float kStep = 0.02f;

float Apart(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

struct Overlap {
    int pairs = 0;
    float mean = 0;  // metres, over the overlapping pairs
};

Overlap OverlapOf(const NavWorld& world) {
    const std::vector<AgentState> agents = world.AgentStates();
    Overlap overlap;
    float total = 0;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        for (std::size_t j = i + 1; j < agents.size(); ++j) {
            const float by = agents[i].radius + agents[j].radius - Apart(agents[i].position, agents[j].position);
            if (by > 1e-3f) {
                ++overlap.pairs;
                total += by;
            }
        }
    }
    overlap.mean = overlap.pairs > 0 ? total / static_cast<float>(overlap.pairs) : 0;
    return overlap;
}

// Two hundred agents sent to one point press into a heap around it: the heap stays a heap of bodies side by side,
// not a pile of them on top of each other.
TEST(NavWorldCrowd, AgentsPressingOnOnePointKeepApart) {
    NavWorld world;
    world.Build(navtest::FlatGround(), navtest::TestSettings());
    for (int i = 0; i < 200; ++i) {
        const float angle = static_cast<float>(i) * 2.4f;
        const float reach = 6 + static_cast<float>(i % 20) * 0.6f;
        const AgentId agent = world.AddAgent({reach * std::cos(angle), 0, reach * std::sin(angle)});
        world.SetDestination(agent, {0, 0, 0});
    }
    for (int step = 0; step < 500; ++step) {
        world.Step(kStep);
    }
    const Overlap overlap = OverlapOf(world);
    EXPECT_LE(overlap.mean, 0.05f * 0.4f) << overlap.pairs << " pairs overlap";
}

// Two squads of thirty swap sides through a 3 m gap in a wall within a minute: they give way to each other instead of
// jamming in it, and no agent is pushed into the wall on the way.
TEST(NavWorldCrowd, SquadsSwappingSidesThroughAGapAllGetThrough) {
    NavWorld world;
    world.Build(navtest::WallWithGap(3), navtest::TestSettings());
    std::vector<AgentId> agents;
    std::vector<Vector3> goals;
    for (const float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 30; ++i) {
            const Vector3 at{side * (4.0f + static_cast<float>(i / 6)), 0, static_cast<float>(i % 6) - 2.5f};
            agents.push_back(world.AddAgent(at));
            goals.push_back({-at.x, 0, at.z});
            world.SetDestination(agents.back(), goals.back());
        }
    }
    int inWall = 0;
    int steps = 0;
    const auto allThrough = [&] {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            if (world.Position(agents[i]).x * goals[i].x <= 0) {
                return false;
            }
        }
        return true;
    };
    for (; steps < 3000 && !allThrough(); ++steps) {
        world.Step(kStep);
        for (const AgentState& a : world.AgentStates()) {
            const bool inWallsX = std::abs(a.position.x) < 0.5f;
            inWall += inWallsX && std::abs(a.position.z) > 1.5f ? 1 : 0;
        }
    }
    EXPECT_TRUE(allThrough()) << "after " << steps * kStep << " s";
    EXPECT_EQ(inWall, 0);
}

}  // namespace
}  // namespace engine
