#pragma once

#include <optional>
#include <string>

#include "app/SharedArguments.h"

namespace CLI {
class App;
}

namespace karvold_app {

struct HeadlessArguments {
    // Game time. None: until the input script's run has settled (ScriptedRunEnd), or DEFAULT_SECONDS without one.
    std::optional<double> seconds;
    std::string inputScript;  // empty: no touches
    static constexpr double DEFAULT_SECONDS = 10;
};

// `karvold headless`: the game without a window, as fast as the machine can.
CLI::App* AddHeadlessCommand(CLI::App& app, HeadlessArguments& arguments);
// Runs on the virtual clock, so that the same content and input script give the same battle, in a scratch data
// folder unless --data-dir names one: a test run never moves the player's campaign on. 1 when the content does not
// load.
int RunHeadlessCommand(const SharedArguments& shared, const HeadlessArguments& arguments);

}  // namespace karvold_app
