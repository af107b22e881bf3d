#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/RunOutcome.h"
#include "app/SimulationShard.h"

namespace karvold_app {

struct SimulationSettings {
    std::filesystem::path assetsFolder;
    int firstStage = 1;
    int lastStage = 1;
    int runs = 20;  // per stage
    std::uint64_t seed = 1;
    int jobs = 1;              // runs at once
    bool progressBar = false;  // drawn on stderr
    Shard shard;               // the slice of the runs this machine plays; 1/1: all of them
};

// Plays `runs` battles of every stage (those of the settings' shard only), each in a karvold process of its own (the
// engine and the game's catalogues are one per process), `jobs` of them at once. Outcomes come stage by stage, run by
// run, whatever order the processes finished in. A run that fails is an engine::InvalidOperationError with what the
// process wrote.
std::vector<RunOutcome> RunSimulation(const SimulationSettings& settings);

// The seed of one run, drawn from the simulation's seed: `karvold replay --seed` takes it.
std::uint64_t RunSeed(std::uint64_t simulationSeed, int stage, int run);

// The hidden subcommand a simulation starts its runs with.
constexpr const char* SIMULATE_RUN_COMMAND = "simulate-run";

}  // namespace karvold_app
