/*
 * Plays a simulation's battles in child processes and gathers their outcomes. Stages and runs are
 * numbered as one row of jobs, of which the shard takes a slice; each job gets a seed computed
 * from its place, so any machine can work it out again. RunSimulation keeps up to the allowed
 * number of children going, and files each result under its queue index as the children end.
 */
#include "app/Simulation.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "app/ChildRuns.h"
#include "app/ProgressLine.h"
#include "platform/engine/Errors.h"

namespace karvold_app {

namespace {

// The run counts from 0 here and in RunSeed; messages show it from 1.
struct Job {
    int stage = 0;
    int run = 0;
};

void DrawBar(int done, int total, std::chrono::steady_clock::time_point start) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    DrawProgressLine(ProgressLine(done, total, elapsed), done == total);
}

}  // namespace

std::string ProgressLine(int done, int total, double elapsedSeconds) {
    // A simulation of no runs counts as complete, which also avoids dividing by zero.
    const double fraction = total > 0 ? static_cast<double>(done) / total : 1.0;
    return karvold_app::ProgressLine(fraction, std::to_string(done) + "/" + std::to_string(total) + " runs",
                                     elapsedSeconds);
}

int DefaultJobs() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
    // Used only when the affinity call fails, as it can where the kernel's mask is larger than
    // cpu_set_t. hardware_concurrency may answer 0, hence the floor of 1.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Depends on nothing but its arguments, and the unsigned arithmetic wraps by definition. Merging
// relies on this to recognise runs by their seeds, so changing any step makes CSV files already
// written unmergeable.
std::uint64_t RunSeed(std::uint64_t simulationSeed, int stage, int run) {
    std::uint64_t z = simulationSeed * 0x9E3779B97F4A7C15ull +
                      static_cast<std::uint64_t>(stage) * 0xD1B54A32D192ED03ull + static_cast<std::uint64_t>(run);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Kept below 2^53 so that it survives a round through any spreadsheet's numbers.
    return (z ^ (z >> 31)) >> 11;
}

std::vector<RunOutcome> RunSimulation(const SimulationSettings& settings) {
    ChildRuns runs("karvold-simulate");
    std::vector<Job> queue;
    const JobSlice slice = ShardJobs(
        static_cast<std::int64_t>(settings.lastStage - settings.firstStage + 1) * settings.runs, settings.shard);
    // Undoes the job numbering: with stages from 3 and 20 runs each, job 45 is stage 3 + 45 / 20 =
    // 5 and run 45 % 20 = 5, shown as run 6.
    for (std::int64_t job = slice.begin; job < slice.end; ++job)
        queue.push_back(
            {settings.firstStage + static_cast<int>(job / settings.runs), static_cast<int>(job % settings.runs)});
    const int total = static_cast<int>(queue.size());
    // Full size from the start, so each outcome can go to its own index in whatever order the
    // processes end.
    std::vector<RunOutcome> outcomes(queue.size());
    std::size_t next = 0;
    int done = 0;
    std::string failure;
    const auto start = std::chrono::steady_clock::now();
    if (settings.progressBar)
        DrawBar(0, total, start);
    while (done < total) {
        // After a failure nothing new is started, but the children already running are still
        // waited for below.
        while (failure.empty() && next < queue.size() && static_cast<int>(runs.running()) < settings.jobs) {
            const Job& job = queue[next];
            runs.Start(next, {SIMULATE_RUN_COMMAND, "--assets", settings.assetsFolder.string(), "--stage",
                              std::to_string(job.stage), "--seed",
                              std::to_string(RunSeed(settings.seed, job.stage, job.run))});
            ++next;
        }
        // Nothing to wait for ends the loop; after a failure this happens with part of the queue
        // never started.
        const std::optional<ChildRuns::Ended> ended = runs.WaitAny();
        if (!ended)
            break;
        const Job& job = queue[ended->tag];
        ++done;
        std::string line = ended->out;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        const std::optional<RunOutcome> outcome = RunOutcome::FromCsv(line);
        // A process that succeeds but prints no readable outcome has failed too. Only the first
        // failure is kept for the error.
        if (!ended->succeeded || !outcome) {
            if (failure.empty())
                failure = "run " + std::to_string(job.run + 1) + " of stage " + std::to_string(job.stage) +
                          " failed: " + ended->err;
        } else {
            outcomes[ended->tag] = *outcome;
        }
        if (settings.progressBar)
            DrawBar(done, total, start);
    }
    if (settings.progressBar && done < total)
        std::fprintf(stderr, "\n");  // the error goes on a line of its own
    if (!failure.empty())
        throw engine::InvalidOperationError(failure);
    return outcomes;
}

}  // namespace karvold_app
