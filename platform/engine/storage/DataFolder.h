#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the player's files live. The first of these that is given wins:
//   1. the folder named on the command line (--data-dir), which the application passes in;
//   2. the KARVOLD_DATA_DIR environment variable;
//   3. $XDG_DATA_HOME/karvold (only an absolute XDG_DATA_HOME counts, as the XDG rules say);
//   4. $HOME/.local/share/karvold.
// An empty value counts as not given.
class DataFolder {
public:
    static constexpr const char* DATA_DIR_VARIABLE = "KARVOLD_DATA_DIR";

    // The environment variables the choice reads, so that the choice can be made without the real ones.
    struct Environment {
        std::string dataDir;      // KARVOLD_DATA_DIR
        std::string xdgDataHome;  // XDG_DATA_HOME
        std::string home;         // HOME

        static Environment OfProcess();
    };

    // The folder by the rules above; nothing is created. Throws InvalidOperationError when no rule gives one.
    static std::filesystem::path Choose(const std::filesystem::path& explicitFolder, const Environment& environment);

    // Chooses with the process's environment and creates the folder if it is missing. A folder that cannot be
    // created is logged and still returned: the preferences then stay in memory, and the game goes on.
    static std::filesystem::path Resolve(const std::filesystem::path& explicitFolder = {});

    // Creates the folder if it is missing; false (and logged) when it cannot.
    static bool Prepare(const std::filesystem::path& folder);
};

}  // namespace engine
