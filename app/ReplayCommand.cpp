/*
 * Sets up the replay subcommand and carries it out. The parser fills the arguments; the run then
 * plays either straight through without a window or in one, and both ways end in an outcome
 * printed as one line on stdout, while log lines and the window's failure go to stderr.
 */
#include "app/ReplayCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>

#include "app/RunOutcome.h"
#include "app/SimulateRunCommand.h"
#include "app/WindowReplay.h"

namespace karvold_app {

CLI::App* AddReplayCommand(CLI::App& app, ReplayArguments& arguments) {
    CLI::App* replay = app.add_subcommand("replay", "Play one simulated run again, from its stage and seed");
    AddRunOptions(*replay, arguments.run);
    replay->add_flag("--log", arguments.log, "Write every log line with its frame to stderr");
    replay->add_flag("--headless", arguments.headless, "Play the run without a window, as fast as the machine can");
    return replay;
}

int RunReplayCommand(const SharedArguments& shared, const ReplayArguments& arguments, const WindowArguments& window) {
    // A copy, since the assets folder and the log stream are filled in here and the arguments are
    // const.
    RunSettings settings = arguments.run;
    settings.assetsFolder = shared.assetsFolder;
    if (arguments.log)
        settings.log = &std::cerr;
    std::optional<RunOutcome> played;
    if (arguments.headless) {
        played = PlaySimulatedRun(settings);
    } else {
        std::string problem;
        played = ReplayInWindow(settings, ToWindowDef(window), problem);
        if (!played) {
            std::cerr << "karvold: " << problem << " (`karvold replay --headless` plays the run without a window)\n";
            return 1;
        }
    }
    const RunOutcome& outcome = *played;
    // The digest is the last CSV field, so the text after the last comma shows it in the same 16
    // hex digits a CSV row has.
    std::cout << "stage " << outcome.stage << ", seed " << outcome.seed << ", " << outcome.unit << ": "
              << ToString(outcome.result) << " after " << outcome.battleSeconds << " s, " << outcome.reinforcementsLeft
              << " reinforcements left, progress " << outcome.progress << "; " << outcome.frames << " frames, digest "
              << outcome.ToCsv().substr(outcome.ToCsv().rfind(',') + 1) << '\n';
    return 0;
}

}  // namespace karvold_app
