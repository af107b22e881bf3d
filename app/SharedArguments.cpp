#include "app/SharedArguments.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <system_error>

#include "app/ArgumentChecks.h"

#ifndef KARVOLD_ASSETS_DIR
#define KARVOLD_ASSETS_DIR "assets"
#endif

namespace karvold_app {

namespace {

// An installed copy finds its content beside itself (PREFIX/bin/karvold, PREFIX/share/karvold), wherever the
// prefix is; a binary of a build tree has no such folder and takes its source tree's.
std::string DefaultAssetsFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = self.parent_path().parent_path() / "share" / "karvold";
        if (std::filesystem::is_regular_file(installed / "scenes.json", error))
            return installed.string();
    }
    return KARVOLD_ASSETS_DIR;
}

}  // namespace

void AddSharedOptions(CLI::App& app, SharedArguments& arguments) {
    // Set here rather than in the struct, so that the build's folder is known to this file alone.
    arguments.assetsFolder = DefaultAssetsFolder();
    app.add_option("--assets", arguments.assetsFolder,
                   "The content folder (default: ../share/karvold beside the program when installed, else the "
                   "source tree's assets/)")
        ->capture_default_str();
    app.add_option(
        "--scene", arguments.scene,
        "The scene to start on, by name or path in the build list or by its file (default: the first one, the "
        "game)");
    app.add_option("--data-dir", arguments.dataFolder,
                   "Where the player's progress and settings are kept (default: in a window $KARVOLD_DATA_DIR, "
                   "else $XDG_DATA_HOME/karvold, else ~/.local/share/karvold; headless and screenshot a scratch "
                   "folder; simulate and replay always a fresh folder per run)")
        ->check(FolderOrNothingCheck());
}

}  // namespace karvold_app
