#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#if KARVOLD_WITH_CONTENT
#include "platform/engine/content/ContentCheck.h"
#include "platform/engine/content/EngineTypes.h"
#endif

#ifndef KARVOLD_VERSION
#define KARVOLD_VERSION "0.0.0"
#endif
#ifndef KARVOLD_ASSETS_DIR
#define KARVOLD_ASSETS_DIR "assets"
#endif

namespace {

#if KARVOLD_WITH_CONTENT
// Every type that content may name must be registered before any content is read.
void RegisterContentTypes() {
    engine::RegisterEngineTypes();
    // The game's layers register their types here, once they exist: the in-house library, the game, the screens.
}

int CheckContent(const std::string& assetsFolder) {
    RegisterContentTypes();
    const engine::ContentCheckResult result = engine::CheckContent(assetsFolder);
    for (const engine::ContentError& error : result.errors)
        std::cerr << error.Text() << '\n';
    if (!result.errors.empty())
        return 1;
    std::cout << "content OK: " << result.fileCount << " files\n";
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Karvold: a castle-siege battle game. Pick a unit type, hold a finger on the field, take the castle."};
    app.set_version_flag("--version", std::string("karvold ") + KARVOLD_VERSION);

#if KARVOLD_WITH_CONTENT
    std::string assetsFolder = KARVOLD_ASSETS_DIR;
    CLI::App* checkContent = app.add_subcommand(
        "check-content", "Load every content file and every scene of the build list; report every error");
    checkContent->add_option("--assets", assetsFolder, "The content folder")->capture_default_str();
#endif

    CLI11_PARSE(app, argc, argv);

#if KARVOLD_WITH_CONTENT
    if (checkContent->parsed())
        return CheckContent(assetsFolder);
#endif
    if (argc == 1) {
        std::cout << "karvold " << KARVOLD_VERSION << "\n\n" << app.help();
    }
    return 0;
}
