#include "app/SharedArguments.h"

#include <CLI/CLI.hpp>

#include "app/ArgumentChecks.h"

#ifndef KARVOLD_ASSETS_DIR
#define KARVOLD_ASSETS_DIR "assets"
#endif

namespace karvold_app {

void AddSharedOptions(CLI::App& app, SharedArguments& arguments) {
    // Set here rather than in the struct, so that the build's folder is known to this file alone.
    arguments.assetsFolder = KARVOLD_ASSETS_DIR;
    app.add_option("--assets", arguments.assetsFolder, "The content folder")->capture_default_str();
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
