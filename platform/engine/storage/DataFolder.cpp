/*
 * Picks the folder for the player's files and makes sure it exists. Choose is a pure decision over
 * the values it is handed, Environment::OfProcess supplies the real variables, and Resolve joins
 * the two before Prepare touches the disk.
 */
#include "platform/engine/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

// getenv gives null for an unset variable; turning that into an empty text makes unset and empty
// the same to Choose.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

DataFolder::Environment DataFolder::Environment::OfProcess() {
    return {Variable(DATA_DIR_VARIABLE), Variable("XDG_DATA_HOME"), Variable("HOME")};
}

std::filesystem::path DataFolder::Choose(const std::filesystem::path& explicitFolder, const Environment& environment) {
    if (!explicitFolder.empty()) {
        return explicitFolder;
    }
    if (!environment.dataDir.empty()) {
        return environment.dataDir;
    }
    // An empty path is not absolute either, so unset and relative values both fall through to
    // HOME.
    if (const std::filesystem::path xdg = environment.xdgDataHome; xdg.is_absolute()) {
        return xdg / "karvold";
    }
    if (!environment.home.empty()) {
        return std::filesystem::path(environment.home) / ".local" / "share" / "karvold";
    }
    throw InvalidOperationError("No data folder: pass --data-dir, or set KARVOLD_DATA_DIR, XDG_DATA_HOME or HOME.");
}

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& explicitFolder) {
    std::filesystem::path folder = Choose(explicitFolder, Environment::OfProcess());
    Prepare(folder);
    return folder;
}

bool DataFolder::Prepare(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Checked as well as the error, because success must mean that a folder stands there.
    if (!error && std::filesystem::is_directory(folder, error)) {
        return true;
    }
    Log::Error("Cannot create the data folder '" + folder.string() +
               "': " + (error ? error.message() : std::string("a file of that name is in the way")));
    return false;
}

}  // namespace engine
