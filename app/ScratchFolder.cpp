/*
 * Makes a directory named from a prefix and the process id, and deletes it when its owner goes.
 * The constructor leaves an empty folder or throws. Two objects alive in one process need
 * different prefixes, or the second empties the first one's folder.
 */
#include "app/ScratchFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/engine/Errors.h"

namespace karvold_app {

ScratchFolder::ScratchFolder(std::string_view prefix) {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        const char* variable = std::getenv("TMPDIR");
        throw engine::InvalidOperationError(std::string("No temporary folder") +
                                            (variable ? std::string(" at '") + variable + "' (TMPDIR)" : "") + ": " +
                                            error.message());
    }
    path_ = temporary / (std::string(prefix) + "-" + std::to_string(::getpid()));
    // What an earlier run of the same process id left would otherwise show in this run.
    std::filesystem::remove_all(path_, error);
    // Removing a folder that does not exist is no error, so a first run gets here too.
    if (!error)
        std::filesystem::create_directory(path_, error);
    if (error)
        throw engine::InvalidOperationError("Cannot make the scratch folder '" + path_.string() +
                                            "': " + error.message());
}

ScratchFolder::~ScratchFolder() {
    // An exception leaving a destructor would end the program, so a failed removal is dropped.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace karvold_app
