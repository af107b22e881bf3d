#pragma once

#include <string>

#include "app/SharedArguments.h"
#include "platform/render/Window.h"

namespace CLI {
class App;
}

namespace karvold_app {

struct WindowArguments {
    std::string size = "1280x720";  // as ParseSize reads it
    std::string aspect;             // "W:H"; empty: the picture fills the window
};

// Adds --size and --aspect to the program itself: the window run is what karvold does without a subcommand, and
// `replay` opens its window by them as well.
void AddWindowOptions(CLI::App& app, WindowArguments& arguments);
render::WindowDef ToWindowDef(const WindowArguments& arguments);
// Plays the game in a window until it is closed.
int RunWindowCommand(const SharedArguments& shared, const WindowArguments& arguments);

}  // namespace karvold_app
