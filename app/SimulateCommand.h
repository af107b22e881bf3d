#pragma once

#include <string>
#include <vector>

#include "app/SharedArguments.h"
#include "app/Simulation.h"

namespace CLI {
class App;
}

namespace karvold_app {

struct SimulateArguments {
    SimulationSettings simulation;                                // its stages are read from `stages` at the run
    std::string stages = "1-" + std::to_string(CAMPAIGN_STAGES);  // N or FIRST-LAST
    std::string plot;                                             // a PNG file; empty: no plot
    std::string csv;                                              // a CSV file; empty: none
    std::string shard;                                            // K/N; empty: every run
    std::vector<std::string> merge;                               // shards' CSV files to sum up instead of playing
};

// `karvold simulate`: many autoplayed runs of each stage, summed up in a table per stage.
CLI::App* AddSimulateCommand(CLI::App& app, SimulateArguments& arguments);
// A --csv or --plot file that cannot be written is an engine::ArgumentError, found before any run is played.
int RunSimulateCommand(const SharedArguments& shared, const SimulateArguments& arguments);

}  // namespace karvold_app
