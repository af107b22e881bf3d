#pragma once

#include <sys/types.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScratchFolder.h"

namespace karvold_app {

// Runs of this same program, each in a process of its own (the engine and the game's catalogues are one per
// process), whatever the working folder or the name it was started by. Each run's output and errors go to files of a
// scratch folder and are read once it has ended, so that no pipe can fill up and stall it.
class ChildRuns {
public:
    struct Ended {
        std::size_t tag = 0;     // as given to Start
        bool succeeded = false;  // exited with 0
        std::string out;
        std::string err;
    };

    // The scratch folder is named after `prefix` (ScratchFolder).
    explicit ChildRuns(std::string_view prefix);
    // Ends the runs still going, as their parent is leaving without waiting for them.
    ~ChildRuns();
    ChildRuns(const ChildRuns&) = delete;
    ChildRuns& operator=(const ChildRuns&) = delete;

    // Starts the program with these arguments (after its own name); `tag` comes back with its end. A process that
    // cannot be started is an engine::InvalidOperationError.
    void Start(std::size_t tag, const std::vector<std::string>& arguments);
    std::size_t running() const { return running_.size(); }
    // Waits for one of the runs to end; nullopt when none is running.
    std::optional<Ended> WaitAny();

private:
    struct Run {
        std::size_t tag = 0;
        std::string name;
    };

    ScratchFolder scratch_;
    std::map<pid_t, Run> running_;
    std::size_t started_ = 0;
};

}  // namespace karvold_app
