#pragma once

#include <filesystem>
#include <string_view>

namespace karvold_app {

// A folder of this run's own under the system's temporary folder, named after the process so that runs side by side
// keep apart, and removed with everything in it however the run ends, an error included.
class ScratchFolder {
public:
    // "karvold-check" gives e.g. /tmp/karvold-check-4242. Throws engine::InvalidOperationError, naming the folder,
    // when there is no temporary folder or the folder cannot be made.
    explicit ScratchFolder(std::string_view prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace karvold_app
