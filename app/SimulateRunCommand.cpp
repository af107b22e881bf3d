/*
 * Offers one simulated battle as a subcommand that reads a stage and a seed and prints the outcome
 * as a CSV line for the parent simulation to parse.
 */
#include "app/SimulateRunCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/ArgumentChecks.h"
#include "app/Simulation.h"

namespace karvold_app {

void AddRunOptions(CLI::App& command, RunSettings& run) {
    command.add_option("--stage", run.stage, "The stage")->required()->check(CLI::Range(1, 1000000));
    command.add_option("--seed", run.seed, "The run's seed, as the simulation's CSV gives it")
        ->required()
        ->transform(SeedCheck());
}

CLI::App* AddSimulateRunCommand(CLI::App& app, RunSettings& run) {
    CLI::App* simulateRun = app.add_subcommand(SIMULATE_RUN_COMMAND, "");
    simulateRun->group("");  // started by `simulate` only
    AddRunOptions(*simulateRun, run);
    return simulateRun;
}

int RunSimulateRunCommand(const SharedArguments& shared, const RunSettings& run) {
    RunSettings settings = run;
    settings.assetsFolder = shared.assetsFolder;
    // The parent parses everything on standard output as a single row, so anything else printed
    // there would make the run count as failed.
    std::cout << PlaySimulatedRun(settings).ToCsv() << '\n';
    return 0;
}

}  // namespace karvold_app
