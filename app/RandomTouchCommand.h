#pragma once

#include <string>

#include "app/RandomTouchLeg.h"
#include "app/RandomTouchRun.h"
#include "app/SharedArguments.h"
#include "app/Simulation.h"

namespace CLI {
class App;
}

namespace karvold_app {

struct RandomTouchArguments {
    RandomTouchSettings run;                                      // its stages are read from `stages` at the run
    std::string stages = "1-" + std::to_string(CAMPAIGN_STAGES);  // N or FIRST-LAST
};

// `karvold random-touch`: hours of random touches over the campaign's stages, looking for battles that never end.
CLI::App* AddRandomTouchCommand(CLI::App& app, RandomTouchArguments& arguments);
// Prints the summary; the exit code is 1 when a battle stalled.
int RunRandomTouchCommand(const SharedArguments& shared, const RandomTouchArguments& arguments);

struct RandomTouchLegArguments {
    TouchLegSettings leg;
    bool log = false;
};

// The hidden subcommand a random-touch run starts each leg with, in a process of its own; with --log, also a way to
// play a stalled leg again and read what happened.
CLI::App* AddRandomTouchLegCommand(CLI::App& app, RandomTouchLegArguments& arguments);
// Prints the leg's lines (TouchLeg::ToText), which the run reads.
int RunRandomTouchLegCommand(const SharedArguments& shared, const RandomTouchLegArguments& arguments);

}  // namespace karvold_app
