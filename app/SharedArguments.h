#pragma once

#include <string>

#include "app/Session.h"

namespace CLI {
class App;
}

namespace karvold_app {

// The program's own options, which every subcommand takes as well.
struct SharedArguments {
    std::string assetsFolder;  // the shipped content unless --assets names another
    std::string scene;         // empty: the first scene of the build list
    std::string dataFolder;    // empty: the environment decides

    SessionOptions Session(bool headless) const { return {assetsFolder, dataFolder, headless, scene}; }
};

// Adds --assets, --scene and --data-dir to the program itself.
void AddSharedOptions(CLI::App& app, SharedArguments& arguments);

}  // namespace karvold_app
