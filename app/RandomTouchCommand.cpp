/*
 * Wires two subcommands to the code that plays: one spreads legs of random touches over child
 * processes and prints a summary, the other plays a single leg and prints it as text for the first
 * to read. The Add functions bind options to the arguments by reference, so those must outlive the
 * parsing. The Run functions work on a copy of the parsed settings and fill in the rest, such as
 * the assets folder.
 */
#include "app/RandomTouchCommand.h"

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <iostream>
#include <vector>

#include "app/ArgumentChecks.h"
#include "app/RandomTouchSummary.h"

namespace karvold_app {

CLI::App* AddRandomTouchCommand(CLI::App& app, RandomTouchArguments& arguments) {
    CLI::App* command = app.add_subcommand(
        "random-touch", "Touch the game at random for hours of game time over the stages; report battles that stall");
    RandomTouchSettings& run = arguments.run;
    // The range includes 0, so the check for a positive number has to stand beside it.
    command->add_option("--hours", run.hours, "Hours of game time, over all stages")
        ->capture_default_str()
        ->check(FinitePositiveCheck())
        ->check(CLI::Range(0.0, 100000.0));
    command
        ->add_option(
            "--stages", arguments.stages,
            "The stages to start from: N or FIRST-LAST (the campaign has " + std::to_string(CAMPAIGN_STAGES) + ")")
        ->capture_default_str()
        ->check(StageRangeCheck());
    command->add_option("--seed", run.seed, "The seed the legs' touches are drawn from")
        ->capture_default_str()
        ->transform(SeedCheck());
    // Set before the option is added, because capture_default_str takes the default that the help
    // shows from the variable's value at that moment.
    run.jobs = DefaultJobs();
    command->add_option("--jobs", run.jobs, "Legs at once (default: one per core this process may use)")
        ->capture_default_str()
        ->check(CLI::Range(1, 1024));
    return command;
}

int RunRandomTouchCommand(const SharedArguments& shared, const RandomTouchArguments& arguments) {
    RandomTouchSettings settings = arguments.run;
    settings.assetsFolder = shared.assetsFolder;
    // Dereferenced without a test: this relies on StageRangeCheck having refused text that does
    // not parse. A caller that fills the arguments by hand must keep to the same form.
    const StageRange range = *ParseStageRange(arguments.stages);
    settings.firstStage = range.first;
    settings.lastStage = range.last;
    // The bar redraws its line with control codes, which would clutter a file or a pipe.
    settings.progressBar = ::isatty(STDERR_FILENO) == 1;
    const std::vector<PlayedLeg> legs = RunRandomTouch(settings);
    std::cout << FormatRandomTouchSummary(settings, legs);
    return AnyStalled(legs) ? 1 : 0;
}

CLI::App* AddRandomTouchLegCommand(CLI::App& app, RandomTouchLegArguments& arguments) {
    CLI::App* command = app.add_subcommand(RANDOM_TOUCH_LEG_COMMAND, "");
    // An empty group name keeps the subcommand out of the help.
    command->group("");  // started by `random-touch`, or by hand as its summary says
    TouchLegSettings& leg = arguments.leg;
    command->add_option("--stage", leg.stage, "The player's stage as the leg starts")
        ->required()
        ->check(CLI::Range(1, CAMPAIGN_STAGES));
    command->add_option("--seed", leg.seed, "The leg's seed")->required()->transform(SeedCheck());
    command->add_option("--seconds", leg.seconds, "Game seconds to play")->required()->check(FinitePositiveCheck());
    command->add_flag("--log", arguments.log, "Write every log line with its frame to stderr");
    return command;
}

int RunRandomTouchLegCommand(const SharedArguments& shared, const RandomTouchLegArguments& arguments) {
    TouchLegSettings settings = arguments.leg;
    settings.assetsFolder = shared.assetsFolder;
    // The log goes to stderr because stdout may hold only the leg's text: TouchLeg::FromText
    // refuses a text with any other line in it.
    if (arguments.log)
        settings.log = &std::cerr;
    std::cout << PlayRandomTouchLeg(settings).ToText();
    // Zero for a stalled leg too: the stall is told in the text, whereas a child that does not
    // succeed fails the whole run.
    return 0;
}

}  // namespace karvold_app
