#include <CLI/CLI.hpp>

#include <algorithm>
#include <csignal>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "app/CheckContentCommand.h"
#include "app/FailureReport.h"
#include "app/HeadlessCommand.h"
#include "app/RandomTouchCommand.h"
#include "app/ReplayCommand.h"
#include "app/ScreenshotCommand.h"
#include "app/SharedArguments.h"
#include "app/SimulateCommand.h"
#include "app/SimulateRunCommand.h"
#include "app/WindowCommand.h"

#ifndef KARVOLD_VERSION
#define KARVOLD_VERSION "0.0.0"
#endif

namespace {

// The words a user may start the program with, hidden ones left out.
std::string Subcommands(const CLI::App& app) {
    const std::vector<const CLI::App*> commands =
        app.get_subcommands([](const CLI::App* command) { return !command->get_group().empty(); });
    std::string names;
    for (std::size_t i = 0; i < commands.size(); ++i)
        names += (i == 0 ? "" : i + 1 == commands.size() ? " and " : ", ") + commands[i]->get_name();
    return names;
}

// The first word of the command line, in its order, that nothing took: a misspelt subcommand, most likely.
std::string FirstStrayWord(const CLI::App& app, int argc, char** argv) {
    const std::vector<std::string> stray = app.remaining();
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (!word.empty() && word[0] != '-' && std::find(stray.begin(), stray.end(), word) != stray.end())
            return word;
    }
    return {};
}

int Run(int argc, char** argv) {
    using namespace karvold_app;
    CLI::App app{"Karvold: a castle-siege battle game. Pick a unit type, hold a finger on the field, take the castle."};
    // The subcommands take the failure message and the fallthrough over when they are made, so both come first.
    app.failure_message([&app, argc, argv](const CLI::App* failed, const CLI::Error& e) {
        if (failed == &app && app.get_subcommands().empty() && dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr)
            if (const std::string word = FirstStrayWord(app, argc, argv); !word.empty())
                return "karvold: no subcommand \"" + word + "\"; the subcommands are " + Subcommands(app) +
                       " (without one, karvold plays the game in a window)\nRun with --help for more information.\n";
        return "karvold: " + CLI::FailureMessage::simple(failed, e);
    });
    app.set_version_flag("--version", std::string("karvold ") + KARVOLD_VERSION);
    app.fallthrough();  // the top-level options (folders, scene, window) may also follow the subcommand

    SharedArguments shared;
    AddSharedOptions(app, shared);
    WindowArguments window;
    AddWindowOptions(app, window);

    const CLI::App* checkContent = AddCheckContentCommand(app);
    HeadlessArguments headlessArguments;
    const CLI::App* headless = AddHeadlessCommand(app, headlessArguments);
    ScreenshotArguments screenshotArguments;
    const CLI::App* screenshot = AddScreenshotCommand(app, screenshotArguments);
    SimulateArguments simulateArguments;
    const CLI::App* simulate = AddSimulateCommand(app, simulateArguments);
    RunSettings simulateRunArguments;
    const CLI::App* simulateRun = AddSimulateRunCommand(app, simulateRunArguments);
    ReplayArguments replayArguments;
    const CLI::App* replay = AddReplayCommand(app, replayArguments);
    RandomTouchArguments randomTouchArguments;
    const CLI::App* randomTouch = AddRandomTouchCommand(app, randomTouchArguments);
    RandomTouchLegArguments randomTouchLegArguments;
    const CLI::App* randomTouchLeg = AddRandomTouchLegCommand(app, randomTouchLegArguments);

    CLI11_PARSE(app, argc, argv);

    if (checkContent->parsed())
        return RunCheckContentCommand(shared);
    if (headless->parsed())
        return RunHeadlessCommand(shared, headlessArguments);
    if (screenshot->parsed())
        return RunScreenshotCommand(shared, screenshotArguments);
    if (simulate->parsed())
        return RunSimulateCommand(shared, simulateArguments);
    if (simulateRun->parsed())
        return RunSimulateRunCommand(shared, simulateRunArguments);
    if (replay->parsed())
        return RunReplayCommand(shared, replayArguments, window);
    if (randomTouch->parsed())
        return RunRandomTouchCommand(shared, randomTouchArguments);
    if (randomTouchLeg->parsed())
        return RunRandomTouchLegCommand(shared, randomTouchLegArguments);
    return RunWindowCommand(shared, window);
}

}  // namespace

// Whatever goes wrong ends the run with a message and an exit code, never an abort.
int main(int argc, char** argv) {
    // Past a file-size limit (ulimit -f) a write then fails with EFBIG, which every writer treats as it does a full
    // disk, instead of the signal ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    return karvold_app::ReportFailures("karvold", [&] { return Run(argc, argv); });
}
