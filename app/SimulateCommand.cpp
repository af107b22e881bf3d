/*
 * Sets up the simulate subcommand and carries it out. The first half binds command-line texts to a
 * SimulateArguments and lets validators refuse bad ones while parsing; the second turns those
 * texts into SimulationSettings, so it has to come after a parse. Every check of shard, merge,
 * plot and CSV comes before the long work. The outcomes, played or merged, then feed the printed
 * table, the CSV file and the plot, in that order.
 */
#include "app/SimulateCommand.h"

#include <fcntl.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/ArgumentChecks.h"
#include "app/BalancePlot.h"
#include "app/BalanceTable.h"
#include "app/RunOutcome.h"
#include "app/SimulationMerge.h"
#include "platform/engine/Errors.h"

namespace karvold_app {

namespace {

// CLI11 takes an empty string as success and anything else as the error to show. Since the test is
// ParseShard itself, a shard text that got through can be parsed again at the run without a
// failure.
const CLI::Validator kShard(
    [](std::string& text) -> std::string {
        return ParseShard(text) ? std::string() : "expected K/N with 1 <= K <= N, such as 2/8, got \"" + text + "\"";
    },
    "K/N");

// The shards and the merge are the same simulation's: the slices must share its runs out, and the file written
// must not be one of those read.
void CheckShardOptions(const SimulateArguments& arguments, const SimulationSettings& settings) {
    // The cast widens the stage count before the multiplication, so the product is worked out in
    // 64 bits. Stages 3-5 with 20 runs give (5 - 3 + 1) * 20 = 60: a shard count of 60 passes, 61
    // is refused because some slice would be empty.
    const std::int64_t total = static_cast<std::int64_t>(settings.lastStage - settings.firstStage + 1) * settings.runs;
    if (settings.shard.count > total)
        throw engine::ArgumentError("--shard " + arguments.shard + ": the simulation has only " +
                                    std::to_string(total) + " runs to share out");
    for (const std::string& file : arguments.merge) {
        std::error_code error;
        // Compares the files on disk rather than their spelling, so a.csv and ./a.csv count as
        // one. A CSV file that does not exist yet compares as false and passes.
        if (!arguments.csv.empty() && std::filesystem::equivalent(file, arguments.csv, error))
            throw engine::ArgumentError("--csv " + arguments.csv + " is also a --merge file, which it would overwrite");
    }
}

// The plot is drawn only after the runs: its folder must be there and take the file. A trial file is made and
// removed again; a file already there is opened without being changed.
void CheckWritable(const std::string& option, const std::filesystem::path& file) {
    const std::string named = option + " " + file.string();
    // A bare file name has an empty parent path, which is_directory would refuse; "." stands for
    // the current folder.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw engine::ArgumentError(named + ": the folder " + folder.string() + " does not exist");
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw engine::ArgumentError(named + ": is not a regular file");
    // O_EXCL makes the call succeed only if it created the file itself. That is how `made` knows
    // whether the file may be removed below; a file of the user's must stay.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const bool made = fd >= 0;
    // The second open has neither O_CREAT nor O_TRUNC, so it tests the permission to write and
    // leaves the contents alone. Any other errno falls through to the error below.
    if (!made && errno == EEXIST)
        fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw engine::ArgumentError(named + ": the file cannot be written: " + std::strerror(errno));
    ::close(fd);
    if (made)
        ::unlink(file.c_str());
}

}  // namespace

// CLI11 keeps references to the bound fields and writes them during the parse, so `arguments` must
// outlive `app`'s parsing. The returned subcommand belongs to `app`.
CLI::App* AddSimulateCommand(CLI::App& app, SimulateArguments& arguments) {
    CLI::App* simulate = app.add_subcommand(
        "simulate", "Play stages headless, many runs each, with the autoplayer; print a table per stage");
    SimulationSettings& simulation = arguments.simulation;
    simulate
        ->add_option("--stages", arguments.stages,
                     "The stages to play: N or FIRST-LAST (the campaign has " + std::to_string(CAMPAIGN_STAGES) + ")")
        ->capture_default_str()
        ->check(StageRangeCheck());
    // The lower bound matters beyond this command: job numbers are divided by the runs per stage
    // later on.
    simulate->add_option("--runs", simulation.runs, "Runs per stage")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    // Unlike check, transform lets the validator rewrite the text before it is converted to the
    // number.
    simulate->add_option("--seed", simulation.seed, "The seed the runs' seeds are drawn from")
        ->capture_default_str()
        ->transform(SeedCheck());
    // Must be set before the option is added, as capture_default_str takes the value of that
    // moment into the help text.
    simulation.jobs = DefaultJobs();
    simulate->add_option("--jobs", simulation.jobs, "Runs at once (default: one per core this process may use)")
        ->capture_default_str()
        ->check(CLI::Range(1, 1024));
    simulate->add_option("--plot", arguments.plot, "Draw win rate and median battle time by stage into this PNG file");
    simulate->add_option("--csv", arguments.csv, "Write every run, one line each, into this CSV file");
    CLI::Option* shard = simulate->add_option(
        "--shard", arguments.shard, "Play only the K-th of N equal slices of the runs (K from 1), for N machines");
    shard->check(kShard);
    // One or more files may follow the option. Giving it together with --shard is a parse error,
    // since a merge needs the whole simulation.
    simulate
        ->add_option("--merge", arguments.merge,
                     "Play nothing: sum up the --csv files of every shard of the simulation of these --stages, "
                     "--runs and --seed")
        ->expected(1, -1)
        ->excludes(shard);
    return simulate;
}

int RunSimulateCommand(const SharedArguments& shared, const SimulateArguments& arguments) {
    SimulationSettings settings = arguments.simulation;
    settings.assetsFolder = shared.assetsFolder;
    const StageRange range = *ParseStageRange(arguments.stages);
    settings.firstStage = range.first;
    settings.lastStage = range.last;
    // The bar is rewritten in place, which only makes sense on a terminal; into a file or a pipe
    // it would leave clutter.
    settings.progressBar = ::isatty(STDERR_FILENO) == 1;
    if (!arguments.shard.empty())
        settings.shard = *ParseShard(arguments.shard);
    // Has to come before the CSV file is opened, because opening it would already empty a file
    // that is to be merged.
    CheckShardOptions(arguments, settings);
    const std::string& csv = arguments.csv;
    // Files are checked before the runs, so that a wrong path does not cost a whole simulation.
    if (!arguments.plot.empty())
        CheckWritable("--plot", arguments.plot);
    std::ofstream csvFile;
    if (!csv.empty()) {
        csvFile.open(csv);
        if (!csvFile)
            throw engine::ArgumentError("--csv " + csv + ": the file cannot be written");
    }
    // Both ways give the outcomes by stage and then by run, so a merge prints and writes its rows
    // in the same order as one undivided simulation.
    const std::vector<RunOutcome> outcomes =
        arguments.merge.empty() ? RunSimulation(settings) : MergeShards(arguments.merge, settings);
    const std::vector<StageBalance> rows = Summarize(outcomes);
    std::cout << FormatTable(rows);
    if (csvFile.is_open()) {
        csvFile << RunOutcome::CSV_HEADER << '\n';
        for (const RunOutcome& outcome : outcomes)
            csvFile << outcome.ToCsv() << '\n';
        // Flushing here brings out write failures still hidden in the buffer, such as a full disk;
        // the stream's destructor would drop them silently.
        if (!csvFile.flush())
            throw engine::ArgumentError("--csv " + csv + ": the file cannot be written");
    }
    // Drawn last, so a failure in plotting leaves the table printed and the CSV complete.
    if (!arguments.plot.empty())
        PlotBalance(rows, arguments.plot);
    return 0;
}

}  // namespace karvold_app
