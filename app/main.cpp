#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "app/ContentTypes.h"
#include "platform/engine/content/ContentCheck.h"

#ifndef KARVOLD_VERSION
#define KARVOLD_VERSION "0.0.0"
#endif
#ifndef KARVOLD_ASSETS_DIR
#define KARVOLD_ASSETS_DIR "assets"
#endif

namespace {

int CheckContent(const std::string& assetsFolder) {
    karvold_app::RegisterContentTypes();
    const engine::ContentCheckResult result = engine::CheckContent(assetsFolder);
    for (const engine::ContentError& error : result.errors) std::cerr << error.Text() << '\n';
    if (!result.errors.empty()) return 1;
    std::cout << "content OK: " << result.fileCount << " files\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Karvold: a castle-siege battle game. Pick a unit type, hold a finger on the field, take the castle."};
    app.set_version_flag("--version", std::string("karvold ") + KARVOLD_VERSION);

    std::string assetsFolder = KARVOLD_ASSETS_DIR;
    app.add_option("--assets", assetsFolder, "The content folder")->capture_default_str();
    std::string dataFolder;
    app.add_option("--data-dir", dataFolder,
                   "Where the player's progress and settings are kept (default: $KARVOLD_DATA_DIR, else "
                   "$XDG_DATA_HOME/karvold, else ~/.local/share/karvold)");

    CLI::App* checkContent = app.add_subcommand(
        "check-content", "Load every content file and every scene of the build list; report every error");

    CLI11_PARSE(app, argc, argv);

    if (checkContent->parsed()) return CheckContent(assetsFolder);
    std::cout << "karvold " << KARVOLD_VERSION << "\n\n" << app.help();
    return 0;
}
