#pragma once

#include <string>

#include "app/SharedArguments.h"

namespace CLI {
class App;
}

namespace karvold_app {

struct HeadlessArguments {
    double seconds = 10;      // game time
    std::string inputScript;  // empty: no touches
};

// `karvold headless`: the game without a window, as fast as the machine can.
CLI::App* AddHeadlessCommand(CLI::App& app, HeadlessArguments& arguments);
// Runs on the virtual clock, so that the same content and input script give the same battle. 1 when the content
// does not load.
int RunHeadlessCommand(const SharedArguments& shared, const HeadlessArguments& arguments);

}  // namespace karvold_app
