#include "app/SimulateCommand.h"

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "app/BalancePlot.h"
#include "app/BalanceTable.h"
#include "app/RunOutcome.h"
#include "platform/engine/Errors.h"

namespace karvold_app {

namespace {

// "3" or "1-10": the stages a simulation plays.
struct StageRange {
    int first = 1;
    int last = 1;
};

std::optional<StageRange> ParseStageRange(const std::string& text) {
    const auto number = [](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && !part.empty() && value >= 1;
    };
    StageRange range;
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!number(text, range.first))
            return std::nullopt;
        range.last = range.first;
        return range;
    }
    const std::string_view all(text);
    if (!number(all.substr(0, dash), range.first) || !number(all.substr(dash + 1), range.last) ||
        range.last < range.first)
        return std::nullopt;
    return range;
}

const CLI::Validator kStageRange(
    [](std::string& text) -> std::string {
        return ParseStageRange(text) ? std::string()
                                     : "expected a stage or a range of stages such as 1-10, got \"" + text + "\"";
    },
    "N or FIRST-LAST");

}  // namespace

CLI::App* AddSimulateCommand(CLI::App& app, SimulateArguments& arguments) {
    CLI::App* simulate = app.add_subcommand(
        "simulate", "Play stages headless, many runs each, with the autoplayer; print a table per stage");
    SimulationSettings& simulation = arguments.simulation;
    simulate->add_option("--stages", arguments.stages, "The stages to play: N or FIRST-LAST")
        ->capture_default_str()
        ->check(kStageRange);
    simulate->add_option("--runs", simulation.runs, "Runs per stage")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    simulate->add_option("--seed", simulation.seed, "The seed the runs' seeds are drawn from")->capture_default_str();
    simulation.jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    simulate->add_option("--jobs", simulation.jobs, "Runs at once (default: one per core)")->check(CLI::Range(1, 1024));
    simulate->add_option("--plot", arguments.plot, "Draw win rate and median battle time by stage into this PNG file");
    simulate->add_option("--csv", arguments.csv, "Write every run, one line each, into this CSV file");
    return simulate;
}

int RunSimulateCommand(const SharedArguments& shared, const SimulateArguments& arguments) {
    SimulationSettings settings = arguments.simulation;
    settings.assetsFolder = shared.assetsFolder;
    const StageRange range = *ParseStageRange(arguments.stages);
    settings.firstStage = range.first;
    settings.lastStage = range.last;
    settings.progressBar = ::isatty(STDERR_FILENO) == 1;
    const std::string& csv = arguments.csv;
    // Files are checked before the runs, so that a wrong path does not cost a whole simulation.
    std::ofstream csvFile;
    if (!csv.empty()) {
        csvFile.open(csv);
        if (!csvFile)
            throw engine::ArgumentError("--csv " + csv + ": the file cannot be written");
    }
    const std::vector<RunOutcome> outcomes = RunSimulation(settings);
    const std::vector<StageBalance> rows = Summarize(outcomes);
    std::cout << FormatTable(rows);
    if (csvFile.is_open()) {
        csvFile << RunOutcome::CSV_HEADER << '\n';
        for (const RunOutcome& outcome : outcomes)
            csvFile << outcome.ToCsv() << '\n';
        if (!csvFile.flush())
            throw engine::ArgumentError("--csv " + csv + ": the file cannot be written");
    }
    if (!arguments.plot.empty())
        PlotBalance(rows, arguments.plot);
    return 0;
}

}  // namespace karvold_app
