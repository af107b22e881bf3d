/*
 * Puts the CSV files of a simulation's shards back together as the outcomes of the whole. Each
 * line is traced by its stage and seed to a job number, using seeds recomputed from the settings,
 * and stored under that number in one map shared by all files. The map exposes duplicates on
 * insertion and gaps at the end, and its order is the order of the result. Any mismatch throws an
 * ArgumentError, so a partial merge is never returned.
 */
#include "app/SimulationMerge.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "platform/engine/Errors.h"

namespace karvold_app {

namespace {

struct Place {
    std::string file;
    std::int64_t line = 0;

    std::string Text() const { return file + ":" + std::to_string(line); }
};

// The place is kept so that a second line for the same run can be reported along with the first.
struct Located {
    RunOutcome outcome;
    Place place;
};

std::string SimulationText(const SimulationSettings& settings) {
    return "--stages " + std::to_string(settings.firstStage) + "-" + std::to_string(settings.lastStage) + " --runs " +
           std::to_string(settings.runs) + " --seed " + std::to_string(settings.seed);
}

// A run is known by its stage and its seed; the seeds of a stage are drawn when one of its lines is first read.
class RunIndex {
public:
    // Keeps a reference, so the settings must outlive the index.
    explicit RunIndex(const SimulationSettings& settings) : settings_(settings) {}

    // Gives the run's number from 0, or nothing if the seed is none of that stage's. The stage's
    // table is filled once, on the first call for it, and later lines cost a single lookup.
    std::optional<int> RunOf(int stage, std::uint64_t seed) {
        auto [seeds, added] = stages_.try_emplace(stage);
        if (added)
            for (int run = 0; run < settings_.runs; ++run)
                seeds->second.emplace(RunSeed(settings_.seed, stage, run), run);
        const auto found = seeds->second.find(seed);
        return found == seeds->second.end() ? std::nullopt : std::optional<int>(found->second);
    }

private:
    const SimulationSettings& settings_;
    std::unordered_map<int, std::unordered_map<std::uint64_t, int>> stages_;
};

// Adds one file's runs to those already read; `index` and `runs` carry over from file to file.
void ReadShard(const std::string& file, const SimulationSettings& settings, RunIndex& index,
               std::map<std::int64_t, Located>& runs) {
    std::error_code error;
    // Anything but a plain file (a folder, a pipe that never ends) is refused before it is opened.
    if (!std::filesystem::is_regular_file(file, error))
        throw engine::ArgumentError("--merge " + file + ": not a file that can be read");
    std::ifstream in(file);
    if (!in)
        throw engine::ArgumentError("--merge " + file + ": the file cannot be read");
    std::string text;
    Place place{file, 1};
    // The match is exact, so a header with a carriage return left at its end is refused, and so is
    // an empty file. A header with no rows under it is accepted and adds nothing.
    if (!std::getline(in, text) || text != RunOutcome::CSV_HEADER)
        throw engine::ArgumentError(place.Text() + ": expected the header \"" + RunOutcome::CSV_HEADER +
                                    "\" of a `simulate --csv` file");
    while (std::getline(in, text)) {
        ++place.line;
        const std::optional<RunOutcome> outcome = RunOutcome::FromCsv(text);
        // A line written again must give the same bytes, or the merged file would differ from the whole run's.
        if (!outcome || outcome->ToCsv() != text)
            throw engine::ArgumentError(place.Text() + ": not a run line of `simulate --csv`: \"" + text + "\"");
        // Comes before the seed lookup, so no seeds are drawn for foreign stages and the job
        // number below cannot be negative.
        if (outcome->stage < settings.firstStage || outcome->stage > settings.lastStage)
            throw engine::ArgumentError(place.Text() + ": stage " + std::to_string(outcome->stage) +
                                        " is not one of the simulation's (" + SimulationText(settings) + ")");
        const std::optional<int> run = index.RunOf(outcome->stage, outcome->seed);
        if (!run)
            throw engine::ArgumentError(place.Text() + ": seed " + std::to_string(outcome->seed) +
                                        " is no run of stage " + std::to_string(outcome->stage) +
                                        " in the simulation " + SimulationText(settings) +
                                        "; merge with the options the shards were played with");
        // The same numbering RunSimulation slices: with stages from 3 and 20 runs each, run 7
        // (from 0) of stage 4 is job (4 - 3) * 20 + 7 = 27.
        const std::int64_t job = static_cast<std::int64_t>(outcome->stage - settings.firstStage) * settings.runs + *run;
        // try_emplace leaves an existing entry untouched, so on a duplicate `slot` still holds the
        // first place, perhaps in another file.
        const auto [slot, added] = runs.try_emplace(job, Located{*outcome, place});
        if (!added)
            throw engine::ArgumentError(place.Text() + ": run " + std::to_string(*run + 1) + " of stage " +
                                        std::to_string(outcome->stage) + " is already at " + slot->second.place.Text());
    }
    // The loop ends on a read error just as it does at the end of the file; without this test a
    // file cut short by an error would pass as read.
    if (in.bad())
        throw engine::ArgumentError("--merge " + file + ": the file cannot be read");
}

}  // namespace

std::vector<RunOutcome> MergeShards(const std::vector<std::string>& files, const SimulationSettings& settings) {
    RunIndex index(settings);
    std::map<std::int64_t, Located> runs;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code error;
        // Compares the files themselves, so two spellings of one path are caught and reported as
        // such, instead of as a duplicated run.
        for (std::size_t j = 0; j < i; ++j)
            if (std::filesystem::equivalent(files[j], files[i], error))
                throw engine::ArgumentError("--merge " + files[i] + ": the same file as " + files[j] + ", given twice");
        ReadShard(files[i], settings, index, runs);
    }
    // The keys are distinct and all lie between 0 and total - 1, so the count alone shows whether
    // every run is there.
    const std::int64_t total = static_cast<std::int64_t>(settings.lastStage - settings.firstStage + 1) * settings.runs;
    if (static_cast<std::int64_t>(runs.size()) != total) {
        std::int64_t missing = 0;
        // Looks for the lowest absent job by walking the sorted keys: 0, 1, 3 stops with 2
        // missing. If the keys have no gap, the walk ends on the number after the last one, and
        // with no runs at all on 0.
        for (const auto& [job, located] : runs) {
            if (job != missing)
                break;
            ++missing;
        }
        const int stage = settings.firstStage + static_cast<int>(missing / settings.runs);
        const int run = static_cast<int>(missing % settings.runs);
        throw engine::ArgumentError(
            "--merge: run " + std::to_string(run + 1) + " of stage " + std::to_string(stage) + " (seed " +
            std::to_string(RunSeed(settings.seed, stage, run)) + ") is in none of the files; " +
            std::to_string(total - static_cast<std::int64_t>(runs.size())) + " of the " + std::to_string(total) +
            " runs of " + SimulationText(settings) + " missing (a shard left out?)");
    }
    std::vector<RunOutcome> outcomes;
    outcomes.reserve(runs.size());
    // Map order is job order, so the outcomes come by stage and then by run, however the files
    // were listed. They can be moved out because the map is not used again.
    for (auto& [job, located] : runs)
        outcomes.push_back(std::move(located.outcome));
    return outcomes;
}

}  // namespace karvold_app
