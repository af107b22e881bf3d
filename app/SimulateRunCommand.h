#pragma once

#include "app/SharedArguments.h"
#include "app/SimulatedRun.h"

namespace CLI {
class App;
}

namespace karvold_app {

// --stage and --seed, which name one simulated run; `replay` takes them too.
void AddRunOptions(CLI::App& command, RunSettings& run);

// The hidden subcommand a simulation starts each of its runs with, in a process of the run's own.
CLI::App* AddSimulateRunCommand(CLI::App& app, RunSettings& run);
// Prints the run's outcome as its one line, which the simulation reads.
int RunSimulateRunCommand(const SharedArguments& shared, const RunSettings& run);

}  // namespace karvold_app
