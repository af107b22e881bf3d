/*
 * Starts copies of this program with fork and exec and collects them one at a time as they end.
 * Start records each child under its process id in running_; WaitAny looks the ended child up
 * there, removes it and returns its tag with the text of its two files. Children left in running_
 * at destruction are told to stop and waited for.
 */
#include "app/ChildRuns.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/engine/Errors.h"

namespace karvold_app {

namespace {

// The program itself: a run is this same build.
constexpr const char* SELF = "/proc/self/exe";

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ChildRuns::ChildRuns(std::string_view prefix) : scratch_(prefix) {}

ChildRuns::~ChildRuns() {
    for (const auto& [child, run] : running_) {
        ::kill(child, SIGTERM);
        // Waiting also clears the child from the process table and lets it end before scratch_ is
        // destroyed, which follows this body.
        int status = 0;
        ::waitpid(child, &status, 0);
    }
}

void ChildRuns::Start(std::size_t tag, const std::vector<std::string>& arguments) {
    // Numbered by a counter and not by tag, so runs given equal tags still get files of their own.
    const std::string name = std::to_string(started_++);
    const std::filesystem::path out = scratch_.path() / (name + ".out");
    const std::filesystem::path err = scratch_.path() / (name + ".err");
    std::vector<std::string> words{SELF};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers refer into words, which must not change until execv has used them.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // _exit ends the child without running exit handlers or flushing buffers copied from the
        // parent; 127 makes WaitAny report a failed run.
        const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFile < 0 || errFile < 0 || ::dup2(outFile, STDOUT_FILENO) < 0 || ::dup2(errFile, STDERR_FILENO) < 0)
            ::_exit(127);
        ::execv(SELF, argv.data());
        ::_exit(127);
    }
    if (child < 0)
        throw engine::InvalidOperationError(std::string("a run cannot be started: ") + std::strerror(errno));
    running_[child] = {tag, name};
}

std::optional<ChildRuns::Ended> ChildRuns::WaitAny() {
    while (!running_.empty()) {
        int status = 0;
        const pid_t ended = ::waitpid(-1, &status, 0);
        if (ended < 0) {
            if (errno == EINTR)
                continue;
            throw engine::InvalidOperationError(std::string("waiting for a run failed: ") + std::strerror(errno));
        }
        // waitpid(-1) also collects children started elsewhere in this process; those are skipped.
        const auto found = running_.find(ended);
        if (found == running_.end())
            continue;
        const Run run = found->second;
        running_.erase(found);
        // A run killed by a signal has no exit code and counts as failed.
        Ended result{run.tag, WIFEXITED(status) && WEXITSTATUS(status) == 0,
                     ReadAll(scratch_.path() / (run.name + ".out")), ReadAll(scratch_.path() / (run.name + ".err"))};
        std::error_code ignored;
        std::filesystem::remove(scratch_.path() / (run.name + ".out"), ignored);
        std::filesystem::remove(scratch_.path() / (run.name + ".err"), ignored);
        return result;
    }
    return std::nullopt;
}

}  // namespace karvold_app
