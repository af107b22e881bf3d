#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "app/FailureReport.h"
#include "app/HeadlessCommand.h"
#include "app/SharedArguments.h"
#include "app/SimulateRunCommand.h"

#ifndef KARVOLD_VERSION
#define KARVOLD_VERSION "0.0.0"
#endif

namespace {

// The desktop program's own options and its subcommands that need no window and start no other process, `headless`
// and one simulated run (`simulate-run`, whose CSV line ends in the battle's digest), in the same words, so that a
// line of a test or a script runs unchanged under node.
int Run(int argc, char** argv) {
    using namespace karvold_app;
    CLI::App app{"Karvold built for WebAssembly: the game without a window, run by node."};
    app.failure_message([&app](const CLI::App* failed, const CLI::Error& e) {
        const std::vector<std::string> stray = app.remaining();
        if (failed == &app && app.get_subcommands().empty() && !stray.empty() && stray.front()[0] != '-')
            return "karvold-headless: no subcommand \"" + stray.front() +
                   "\"; the subcommands are headless and simulate-run\nRun with --help for more information.\n";
        return "karvold-headless: " + CLI::FailureMessage::simple(failed, e);
    });
    app.set_version_flag("--version", std::string("karvold ") + KARVOLD_VERSION + " (WebAssembly)");
    app.fallthrough();
    app.require_subcommand(1);

    SharedArguments shared;
    AddSharedOptions(app, shared);
    HeadlessArguments headlessArguments;
    const CLI::App* headless = AddHeadlessCommand(app, headlessArguments);
    RunSettings simulateRunArguments;
    CLI::App* simulateRun = AddSimulateRunCommand(app, simulateRunArguments);
    // As `karvold replay --headless --log` writes the same run's lines, for comparing two builds frame by frame.
    bool logRun = false;
    simulateRun->add_flag("--log", logRun, "Write every log line with its frame to stderr");

    CLI11_PARSE(app, argc, argv);
    if (headless->parsed())
        return RunHeadlessCommand(shared, headlessArguments);
    if (logRun)
        simulateRunArguments.log = &std::cerr;
    return RunSimulateRunCommand(shared, simulateRunArguments);
}

}  // namespace

// As the desktop program: whatever goes wrong ends the run with a message and an exit code, never an abort.
int main(int argc, char** argv) {
    return karvold_app::ReportFailures("karvold-headless", [&] { return Run(argc, argv); });
}
