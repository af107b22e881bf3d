#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace karvold_app_test {

// What a run of the built karvold program gave.
struct KarvoldRun {
    int exitCode = -1;  // -1 when a signal ended it
    int signal = 0;
    std::string out;
    std::string err;
};

// Runs karvold with the arguments, this process's environment and the given variables over it. The program reads
// past no file permission, root or not, so that folders a test locks stay locked for it.
KarvoldRun RunKarvold(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment = {});

// Runs karvold with its output and errors on a pseudo terminal, as a user at one sees them: `out` holds both, as the
// terminal got them. exitCode -1 with empty output when no pseudo terminal can be had.
KarvoldRun RunKarvoldOnTerminal(const std::vector<std::string>& args);

// As RunKarvold, with the program's files limited to `maxFileBytes` (setrlimit RLIMIT_FSIZE, as `ulimit -f`).
KarvoldRun RunKarvoldWithFileSizeLimit(const std::vector<std::string>& args, std::uint64_t maxFileBytes);

// As RunKarvold, but sends `signal` once `started` answers true (asked every 20 ms while the program runs), and kills
// it when it has not ended `grace` after that (`killed` then says so) or has not started within a minute.
struct StoppedRun {
    KarvoldRun run;
    bool signalled = false;  // `started` showed and the signal went
    bool killed = false;
};
StoppedRun RunKarvoldAndStop(const std::vector<std::string>& args, const std::function<bool()>& started, int signal,
                             std::chrono::milliseconds grace);

}  // namespace karvold_app_test
