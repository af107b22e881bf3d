#pragma once

#include <string>
#include <vector>

#include "app/RunOutcome.h"
#include "app/Simulation.h"

namespace karvold_app {

// The outcomes of a simulation put together from the --csv files of its shards, in the order the whole simulation
// gives them: stage by stage, run by run. The settings' stages, runs and seed say which runs there must be (a run is
// known by its stage and its seed). A file that cannot be read, a line that is not one `simulate --csv` writes, a
// run of another simulation, a run given twice or a run in none of the files is an engine::ArgumentError naming the
// file and line.
std::vector<RunOutcome> MergeShards(const std::vector<std::string>& files, const SimulationSettings& settings);

}  // namespace karvold_app
