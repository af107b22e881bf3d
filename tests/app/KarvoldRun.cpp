/*
 * Starts the karvold binary as a child process and turns its end into a KarvoldRun of exit code,
 * signal and captured text. The plain, size-limited and stoppable runs share StartKarvold, which
 * sends output to files, and Ended, which reads them once the child has been waited for. The
 * terminal run forks on its own, because its output arrives through a pseudo terminal that must be
 * drained while the child is running.
 */
#include "tests/app/KarvoldRun.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "tests/support/TempFolder.h"
#include "tests/support/UnreadableFolder.h"

namespace karvold_app_test {

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program's standard streams go to files in a folder of their own.
struct Streams {
    // Declared first because members are initialised in order and both paths below are built from
    // it.
    testing_support::TempFolder folder;
    std::string out = (folder.path() / "out").string();
    std::string err = (folder.path() / "err").string();
};

// Returns the child's pid, or a negative value when the fork failed, which callers must check
// before waiting. The variables are set in the child alone, so this process's environment stays as
// it was. A child that cannot be set up or executed leaves by _exit(127), which skips the exit
// handlers and stream buffers it inherited from the test process.
pid_t StartKarvold(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment,
                   const Streams& streams, std::optional<std::uint64_t> maxFileBytes = std::nullopt) {
    std::vector<std::string> words{KARVOLD_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers lead into the strings of `words`, so that vector must not change until execv
    // has used them.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        for (const auto& [name, value] : environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        testing_support::SetAsideFileAccessOverridesForExec();
        const int out = ::open(streams.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(streams.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0)
            ::_exit(127);
        // The limit survives execv and also covers the two capture files, since they are regular
        // files. Soft and hard limits are equal, so an unprivileged program cannot raise it again.
        if (maxFileBytes) {
            const rlimit limit{static_cast<rlim_t>(*maxFileBytes), static_cast<rlim_t>(*maxFileBytes)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

// Needs a status from a finished wait: only then are the capture files complete. An exit with 105
// gives exitCode 105 and signal 0; a death by SIGKILL leaves exitCode at -1 and sets signal to 9.
KarvoldRun Ended(int status, const Streams& streams) {
    KarvoldRun run;
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    run.out = ReadAll(streams.out);
    run.err = ReadAll(streams.err);
    return run;
}

std::vector<char*> Words(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

KarvoldRun RunKarvold(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment) {
    const Streams streams;
    const pid_t child = StartKarvold(args, environment, streams);
    // A failed fork or wait gives the default result, exitCode -1 with signal 0, which differs
    // from a run ended by a signal.
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return {};
    return Ended(status, streams);
}

KarvoldRun RunKarvoldWithFileSizeLimit(const std::vector<std::string>& args, std::uint64_t maxFileBytes) {
    const Streams streams;
    const pid_t child = StartKarvold(args, {}, streams, maxFileBytes);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return {};
    return Ended(status, streams);
}

StoppedRun RunKarvoldAndStop(const std::vector<std::string>& args, const std::function<bool()>& started, int signal,
                             std::chrono::milliseconds grace) {
    using Clock = std::chrono::steady_clock;
    const Streams streams;
    const pid_t child = StartKarvold(args, {}, streams);
    StoppedRun stopped;
    if (child < 0)
        return stopped;
    Clock::time_point deadline = Clock::now() + std::chrono::minutes(1);
    int status = 0;
    // With WNOHANG, 0 means the child is still running. A child that ends by itself leaves the
    // loop with its status filled in and `signalled` possibly still false.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (!stopped.signalled && started()) {
            ::kill(child, signal);
            stopped.signalled = true;
            // The one-minute limit for starting is replaced by the grace period: with 5 s of
            // grace, a child signalled at second 10 is killed soon after second 15.
            deadline = Clock::now() + grace;
        } else if (Clock::now() > deadline) {
            ::kill(child, SIGKILL);
            // The blocking wait after SIGKILL reaps the child and supplies the status that Ended
            // decodes.
            stopped.killed = true;
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    stopped.run = Ended(status, streams);
    return stopped;
}

KarvoldRun RunKarvoldOnTerminal(const std::vector<std::string>& args) {
    std::vector<std::string> words{KARVOLD_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv = Words(words);
    int terminal = -1;
    // In the child, forkpty makes the new terminal its standard input, output and error, so no
    // capture files are needed.
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        testing_support::SetAsideFileAccessOverridesForExec();
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    KarvoldRun run;
    if (child < 0)
        return run;
    char buffer[4096];
    for (;;) {
        // Reading goes on to the end before the wait below; waiting first could hang on a child
        // blocked by a full terminal buffer.
        const ssize_t got = ::read(terminal, buffer, sizeof buffer);
        if (got > 0)
            run.out.append(buffer, static_cast<std::size_t>(got));
        else if (got < 0 && errno == EINTR)
            continue;
        else
            break;  // EIO: the program has closed the terminal's last end
    }
    ::close(terminal);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return run;
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    return run;
}

}  // namespace karvold_app_test
