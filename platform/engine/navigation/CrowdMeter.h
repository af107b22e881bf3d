#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/navigation/NavIds.h"
#include "platform/engine/navigation/NavWorld.h"

namespace engine {

// How well a crowd walks, read from its agents after every step, for benchmarks and balance runs; it changes
// nothing in the world it reads.
//
// An agent is stalled while it walks (AgentState::walking) and has got less than kStallDistance across the ground
// from where it stood kStallWindow seconds before. It is judged only once it has walked that long without a break:
// a start from rest, or a walk just resumed, is not a stall.
class CrowdMeter {
public:
    static constexpr double kStallWindow = 2;
    static constexpr float kStallDistance = 0.2f;

    // After a step of dt seconds; ArgumentError when dt is negative. A dt of 0 (a frame without a step) reads nothing.
    void Add(const std::vector<AgentState>& agents, double dt);
    void Add(const NavWorld& world, double dt) { Add(world.AgentStates(), dt); }
    // Forgets everything measured, as a fresh meter.
    void Restart() { *this = {}; }

    // The sum over the steps of dt for every agent stalled after the step.
    double StalledUnitSeconds() const { return stalledUnitSeconds_; }
    double Seconds() const { return seconds_; }

private:
    struct Seen {
        double at = 0;
        Vector3 position;
    };
    // The positions of an agent's walk so far, from the latest one at least kStallWindow old.
    struct Walk {
        std::deque<Seen> seen;
        std::uint64_t step = 0;  // the last step the agent was read at
    };

    std::unordered_map<AgentId, Walk> walks_;
    std::uint64_t steps_ = 0;
    double seconds_ = 0;
    double stalledUnitSeconds_ = 0;
};

// Agents pressed into each other at one moment: the pairs whose circles overlap seen from above, and by how much.
struct CrowdOverlap {
    // Pairs overlapping by more than this much: the push-apart leaves neighbours touching within rounding.
    static constexpr float kTolerance = 0.001f;

    int pairs = 0;
    double meanMetres = 0;     // of r_i + r_j - distance over those pairs; 0 without any
    double deepestMetres = 0;  // the largest of them
};

// Finds the pairs through a grid of cells as wide as the widest agent, so that it takes time in proportion to the
// agents, not to their pairs, however many there are.
CrowdOverlap MeasureOverlap(const std::vector<AgentState>& agents);

// The agents whose centres lie inside an obstacle's box (NavWorld::InsideObstacle), where the mesh should keep none.
int CountInsideObstacles(const NavWorld& world, const std::vector<AgentState>& agents);

}  // namespace engine
