#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RunOutcome.h"
#include "app/SimulationShard.h"

namespace karvold_app {

// The shipped campaign's stages, as scripts/make-stages lays them out; each run checks its stage against the content's
// own catalogue too, for content that has other stages.
constexpr int CAMPAIGN_STAGES = 10;

struct SimulationSettings {
    std::filesystem::path assetsFolder;
    int firstStage = 1;
    int lastStage = 1;
    int runs = 20;  // per stage
    std::uint64_t seed = 1;
    int jobs = 1;              // runs at once
    bool progressBar = false;  // drawn on stderr, rewritten in place
    Shard shard;               // the slice of the runs this machine plays; 1/1: all of them
};

// Plays `runs` battles of every stage (those of the settings' shard only), each in a karvold process of its own (the
// engine and the game's catalogues are one per process), `jobs` of them at once. Outcomes come stage by stage, run by
// run, whatever order the processes finished in. A run that fails is an engine::InvalidOperationError with what the
// process wrote.
std::vector<RunOutcome> RunSimulation(const SimulationSettings& settings);

// The progress line of a simulation, e.g. "[#...] 12/200 runs, 0:35 elapsed, about 9:10 left"; no estimate
// before the first run has ended.
std::string ProgressLine(int done, int total, double elapsedSeconds);

// The runs a simulation plays at once by default: one per core this process may run on.
int DefaultJobs();

// The seed of one run, drawn from the simulation's seed: `karvold replay --seed` takes it.
std::uint64_t RunSeed(std::uint64_t simulationSeed, int stage, int run);

// The hidden subcommand a simulation starts its runs with.
constexpr const char* SIMULATE_RUN_COMMAND = "simulate-run";

}  // namespace karvold_app
