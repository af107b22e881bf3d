#include "platform/engine/navigation/CrowdMeter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Errors.h"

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
    // Two agents that overlap are less than a widest agent's diameter apart, so in the same or a neighbouring cell.
    const float cell = 2 * widest;
    // Clamped, a position not a number among them, so that no cell's number overflows or wraps round.
    const auto index = [cell](float v) {
        const double at = std::floor(static_cast<double>(v) / static_cast<double>(cell));
        return static_cast<std::int32_t>(at >= -1.0e9 ? std::min(at, 1.0e9) : -1.0e9);
    };
    const auto key = [](std::int32_t x, std::int32_t z) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
    };

    // The agents by cell, each cell's in their own order: a counting sort over the cells met.
    const std::size_t n = agents.size();
    std::unordered_map<std::uint64_t, std::size_t> cells;
    cells.reserve(n);
    std::vector<std::size_t> cellOf(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto [found, added] =
            cells.try_emplace(key(index(agents[i].position.x), index(agents[i].position.z)), cells.size());
        cellOf[i] = found->second;
    }
    std::vector<std::size_t> first(cells.size() + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        ++first[cellOf[i] + 1];
    for (std::size_t c = 0; c < cells.size(); ++c)
        first[c + 1] += first[c];
    std::vector<std::size_t> members(n);
    std::vector<std::size_t> filled(first.begin(), first.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
        members[filled[cellOf[i]]++] = i;

    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const AgentState& a = agents[i];
        const std::int32_t x = index(a.position.x);
        const std::int32_t z = index(a.position.z);
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            for (std::int32_t dz = -1; dz <= 1; ++dz) {
                const auto found = cells.find(key(x + dx, z + dz));
                if (found == cells.end())
                    continue;
                for (std::size_t m = first[found->second]; m < first[found->second + 1]; ++m) {
                    const std::size_t j = members[m];
                    if (j <= i)
                        continue;  // each pair once
                    const AgentState& b = agents[j];
                    const double depth =
                        static_cast<double>(a.radius + b.radius) - GroundDistance(a.position, b.position);
                    if (!(depth > CrowdOverlap::kTolerance))
                        continue;  // a position not a number overlaps nothing
                    ++overlap.pairs;
                    sum += depth;
                    overlap.deepestMetres = std::max(overlap.deepestMetres, depth);
                }
            }
        }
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
