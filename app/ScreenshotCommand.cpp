/*
 * Declares the screenshot subcommand's options, with checks that run while the command line is
 * parsed, and turns the parsed arguments into one screenshot call whose result it returns.
 */
#include "app/ScreenshotCommand.h"

#include <CLI/CLI.hpp>

#include "app/ArgumentChecks.h"

namespace karvold_app {

CLI::App* AddScreenshotCommand(CLI::App& app, ScreenshotArguments& arguments) {
    CLI::App* screenshot = app.add_subcommand(
        "screenshot", "Play an input script as a headless run would, in a hidden window, and save one frame as PNG");
    screenshot->add_option("--input", arguments.shot.inputScript, "An input script of timed touches and swipes")
        ->check(CLI::ExistingFile);
    screenshot->add_option("--at", arguments.shot.seconds, "Game seconds of the frame to save")
        ->required()
        ->check(FinitePositiveCheck());
    screenshot->add_option("--out", arguments.shot.out, "The PNG file to write")->required()->check(PngNameCheck());
    // The help shows the text the field holds at this moment, so the default has to be in place
    // before the option is added.
    screenshot->add_option("--size", arguments.size, "The picture's size in pixels")
        ->capture_default_str()
        ->check(SizeCheck());
    return screenshot;
}

int RunScreenshotCommand(const SharedArguments& shared, const ScreenshotArguments& arguments) {
    ScreenshotOptions shot = arguments.shot;
    // The size stays text until now and is read into the copy, as the arguments are const.
    ParseSize(arguments.size, shot.width, shot.height);
    return TakeScreenshot(shared.Session(true), shot);
}

}  // namespace karvold_app
