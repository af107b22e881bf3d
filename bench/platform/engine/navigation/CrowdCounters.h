#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/engine/navigation/CrowdMeter.h"
#include "platform/engine/navigation/NavWorld.h"

namespace bench {

// The crowd's figures every crowd benchmark reports: stalled_unit_s from the meter over the benchmark's window, and
// of the world as it stands now overlap_pairs, overlap_mean_m, overlap_max_m and inside_walls.
inline void ReportCrowd(benchmark::State& state, const engine::NavWorld& world, const engine::CrowdMeter& meter) {
    const std::vector<engine::AgentState> agents = world.AgentStates();
    const engine::CrowdOverlap overlap = engine::MeasureOverlap(agents);
    state.counters["stalled_unit_s"] = meter.StalledUnitSeconds();
    state.counters["overlap_pairs"] = overlap.pairs;
    state.counters["overlap_mean_m"] = overlap.meanMetres;
    state.counters["overlap_max_m"] = overlap.deepestMetres;
    state.counters["inside_walls"] = engine::CountInsideObstacles(world, agents);
}

// arrived: the agents that stand arrived at their destinations now, where the benchmark gave them destinations of
// their own rather than targets to fight or assault.
inline void ReportArrived(benchmark::State& state, const engine::NavWorld& world) {
    const std::vector<engine::AgentState> agents = world.AgentStates();
    state.counters["arrived"] = static_cast<double>(std::count_if(
        agents.begin(), agents.end(), [&](const engine::AgentState& agent) { return world.HasArrived(agent.id); }));
}

}  // namespace bench
