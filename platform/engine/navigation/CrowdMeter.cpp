#include "platform/engine/navigation/CrowdMeter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Errors.h"
#include "platform/engine/navigation/NeighbourGrid.h"

namespace engine {

namespace {

// Sums of fixed steps drift from the window's length by rounding; a window short of it by less than this is full.
constexpr double kTimeSlack = 1e-9;

float GroundDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void CrowdMeter::Add(const std::vector<AgentState>& agents, double dt) {
    if (!(dt >= 0) || !std::isfinite(dt))
        throw ArgumentError("A step the crowd meter reads must not be negative.", "dt");
    // No step was taken: nothing walked, and no time passed to be stalled in.
    if (dt == 0)
        return;
    ++steps_;
    seconds_ += dt;
    for (const AgentState& agent : agents) {
        if (!agent.walking) {
            walks_.erase(agent.id);
            continue;
        }
        Walk& walk = walks_[agent.id];
        walk.step = steps_;
        walk.seen.push_back({seconds_, agent.position});
        const double windowStart = seconds_ - kStallWindow + kTimeSlack;
        while (walk.seen.size() >= 2 && walk.seen[1].at <= windowStart)
            walk.seen.pop_front();
        const Seen& before = walk.seen.front();
        if (before.at <= windowStart && GroundDistance(before.position, agent.position) < kStallDistance)
            stalledUnitSeconds_ += dt;
    }
    // Agents removed from the world since the last step.
    std::erase_if(walks_, [this](const auto& entry) { return entry.second.step != steps_; });
}

CrowdOverlap MeasureOverlap(const std::vector<AgentState>& agents) {
    float widest = 0;
    for (const AgentState& agent : agents)
        widest = std::max(widest, agent.radius);
    CrowdOverlap overlap;
    if (widest <= 0)
        return overlap;
    // Two agents that overlap are less than a widest agent's diameter apart. Positions that are not numbers stay out
    // of the grid and overlap nothing.
    const float reach = 2 * widest;
    std::vector<Vector3> points;
    points.reserve(agents.size());
    for (const AgentState& agent : agents)
        points.push_back(agent.position);
    nav::NeighbourGrid grid;
    grid.Build(points, reach, -INFINITY);
    double sum = 0;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const AgentState& a = agents[i];
        if (!std::isfinite(a.position.x) || !std::isfinite(a.position.z))
            continue;
        grid.ForEachNear(a.position, reach, [&](int found) {
            const auto j = static_cast<std::size_t>(found);
            if (j <= i)
                return;  // each pair once
            const AgentState& b = agents[j];
            const double depth = static_cast<double>(a.radius + b.radius) - GroundDistance(a.position, b.position);
            if (!(depth > CrowdOverlap::kTolerance))
                return;
            ++overlap.pairs;
            sum += depth;
            overlap.deepestMetres = std::max(overlap.deepestMetres, depth);
        });
    }
    if (overlap.pairs > 0)
        overlap.meanMetres = sum / overlap.pairs;
    return overlap;
}

int CountInsideObstacles(const NavWorld& world, const std::vector<AgentState>& agents) {
    return static_cast<int>(std::count_if(
        agents.begin(), agents.end(), [&](const AgentState& agent) { return world.InsideObstacle(agent.position); }));
}

}  // namespace engine
