/*
 * Defines the window's command line options and turns their text into a window definition. The
 * text is checked while the command line is parsed and parsed again when the window is defined, so
 * both steps must go through the same parsing functions.
 */
#include "app/WindowCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include "app/ArgumentChecks.h"
#include "app/WindowRun.h"

namespace karvold_app {

namespace {

// "W:H", e.g. 16:9, each side as ParseSize takes it.
bool ParseAspect(const std::string& text, int& width, int& height) {
    std::string size = text;
    std::replace(size.begin(), size.end(), ':', 'x');
    // "16:9" is parsed as "16x9". The colon is looked for in the original text, so "16x9" itself
    // is refused as an aspect.
    return text.find(':') != std::string::npos && ParseSize(size, width, height);
}

// A width over height within the window's limits.
CLI::Validator AspectCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int width = 0;
            int height = 0;
            if (ParseAspect(text, width, height)) {
                const double aspect = static_cast<double>(width) / height;
                // Both limits are included: 10:1 passes, 11:1 does not. An empty string tells
                // CLI11 that the value is valid.
                if (aspect >= 0.1 && aspect <= 10)
                    return {};
            }
            return "expected W:H between 1:10 and 10:1, e.g. 16:9, got \"" + text + "\"";
        },
        "W:H");
}

}  // namespace

void AddWindowOptions(CLI::App& app, WindowArguments& arguments) {
    app.add_option("--size", arguments.size, "The window's size in screen pixels")
        ->capture_default_str()
        ->check(SizeCheck());
    app.add_option("--aspect", arguments.aspect,
                   "Keep the picture at this width:height, with bars around it (e.g. 16:9)")
        ->check(AspectCheck());
}

render::WindowDef ToWindowDef(const WindowArguments& arguments) {
    render::WindowDef window;
    // The result is not looked at, because a size given on the command line has already passed
    // SizeCheck.
    ParseSize(arguments.size, window.width, window.height);
    if (!arguments.aspect.empty()) {
        int width = 1;
        int height = 1;
        ParseAspect(arguments.aspect, width, height);
        window.aspect = static_cast<float>(width) / static_cast<float>(height);
    }
    return window;
}

int RunWindowCommand(const SharedArguments& shared, const WindowArguments& arguments) {
    return RunInWindow(shared.Session(false), ToWindowDef(arguments));
}

}  // namespace karvold_app
