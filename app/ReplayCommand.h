#pragma once

#include "app/SharedArguments.h"
#include "app/SimulatedRun.h"
#include "app/WindowCommand.h"

namespace CLI {
class App;
}

namespace karvold_app {

struct ReplayArguments {
    RunSettings run;
    bool log = false;       // every log line with its frame on stderr
    bool headless = false;  // no window, as fast as the machine can
};

// `karvold replay`: one simulated run played again, from its stage and seed.
CLI::App* AddReplayCommand(CLI::App& app, ReplayArguments& arguments);
// Prints the run's outcome. 1 with a message when the window cannot open.
int RunReplayCommand(const SharedArguments& shared, const ReplayArguments& arguments, const WindowArguments& window);

}  // namespace karvold_app
