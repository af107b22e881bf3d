#pragma once

#include <string>

#include "app/SharedArguments.h"
#include "app/WindowRun.h"

namespace CLI {
class App;
}

namespace karvold_app {

struct ScreenshotArguments {
    ScreenshotOptions shot;         // its size is read from `size` at the run
    std::string size = "1280x720";  // as ParseSize reads it
};

// `karvold screenshot`: one frame of a scripted run, drawn in a hidden window and saved as PNG.
CLI::App* AddScreenshotCommand(CLI::App& app, ScreenshotArguments& arguments);
int RunScreenshotCommand(const SharedArguments& shared, const ScreenshotArguments& arguments);

}  // namespace karvold_app
