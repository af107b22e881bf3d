#include "app/Simulation.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "app/ScratchFolder.h"
#include "platform/engine/Errors.h"

namespace karvold_app {

namespace {

// The program itself: a run is this same build, whatever the working folder or the name it was started by.
constexpr const char* SELF = "/proc/self/exe";
// With the counts and times after it the line stays within a terminal of 80 columns.
constexpr int BAR_WIDTH = 20;

struct Job {
    int stage = 0;
    int run = 0;
    std::filesystem::path out;
    std::filesystem::path err;
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts a run with its output and errors going to files: the parent reads them once the run has ended, so no
// pipe can fill up and stall it.
pid_t Launch(const SimulationSettings& settings, const Job& job, std::uint64_t seed) {
    std::vector<std::string> words{SELF,      SIMULATE_RUN_COMMAND,      "--assets", settings.assetsFolder.string(),
                                   "--stage", std::to_string(job.stage), "--seed",   std::to_string(seed)};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(job.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(job.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0)
            ::_exit(127);
        ::execv(SELF, argv.data());
        ::_exit(127);
    }
    if (child < 0)
        throw engine::InvalidOperationError(std::string("a simulated run cannot be started: ") + std::strerror(errno));
    return child;
}

std::string Clock(double seconds) {
    const long whole = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

void DrawBar(int done, int total, std::chrono::steady_clock::time_point start) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Drawn over the last line, whose end is cleared (ESC [ K): the estimate may have made it longer.
    std::fprintf(stderr, "\r%s\033[K", ProgressLine(done, total, elapsed).c_str());
    if (done == total)
        std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

}  // namespace

std::string ProgressLine(int done, int total, double elapsedSeconds) {
    const int filled = total > 0 ? static_cast<int>(static_cast<long long>(done) * BAR_WIDTH / total) : BAR_WIDTH;
    // Appended piece by piece: a literal put before a temporary string sets off GCC 12's false -Wrestrict.
    std::string line(1, '[');
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(BAR_WIDTH - filled), '.');
    line += "] ";
    line += std::to_string(done);
    line += '/';
    line += std::to_string(total);
    line += " runs, ";
    line += Clock(elapsedSeconds);
    line += " elapsed";
    if (done > 0 && done < total) {
        line += ", about ";
        line += Clock(elapsedSeconds / done * (total - done));
        line += " left";
    }
    return line;
}

int DefaultJobs() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::uint64_t RunSeed(std::uint64_t simulationSeed, int stage, int run) {
    std::uint64_t z = simulationSeed * 0x9E3779B97F4A7C15ull +
                      static_cast<std::uint64_t>(stage) * 0xD1B54A32D192ED03ull + static_cast<std::uint64_t>(run);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Kept below 2^53 so that it survives a round through any spreadsheet's numbers.
    return (z ^ (z >> 31)) >> 11;
}

std::vector<RunOutcome> RunSimulation(const SimulationSettings& settings) {
    const ScratchFolder scratch("karvold-simulate");
    std::vector<Job> queue;
    const JobSlice slice = ShardJobs(
        static_cast<std::int64_t>(settings.lastStage - settings.firstStage + 1) * settings.runs, settings.shard);
    for (std::int64_t job = slice.begin; job < slice.end; ++job) {
        const int stage = settings.firstStage + static_cast<int>(job / settings.runs);
        const int run = static_cast<int>(job % settings.runs);
        const std::string name = std::to_string(stage) + "-" + std::to_string(run);
        queue.push_back({stage, run, scratch.path() / (name + ".out"), scratch.path() / (name + ".err")});
    }
    const int total = static_cast<int>(queue.size());
    std::vector<RunOutcome> outcomes(queue.size());
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    int done = 0;
    std::string failure;
    const auto start = std::chrono::steady_clock::now();
    if (settings.progressBar)
        DrawBar(0, total, start);
    while (done < total) {
        while (failure.empty() && next < queue.size() && static_cast<int>(running.size()) < settings.jobs) {
            const Job& job = queue[next];
            running[Launch(settings, job, RunSeed(settings.seed, job.stage, job.run))] = next;
            ++next;
        }
        if (running.empty())
            break;
        int status = 0;
        const pid_t ended = ::waitpid(-1, &status, 0);
        if (ended < 0) {
            if (errno == EINTR)
                continue;
            throw engine::InvalidOperationError(std::string("waiting for a simulated run failed: ") +
                                                std::strerror(errno));
        }
        const auto found = running.find(ended);
        if (found == running.end())
            continue;
        const Job& job = queue[found->second];
        const std::size_t index = found->second;
        running.erase(found);
        ++done;
        std::string line = ReadAll(job.out);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        const std::optional<RunOutcome> outcome = RunOutcome::FromCsv(line);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !outcome) {
            if (failure.empty())
                failure = "run " + std::to_string(job.run + 1) + " of stage " + std::to_string(job.stage) +
                          " failed: " + ReadAll(job.err);
        } else {
            outcomes[index] = *outcome;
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
