#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "app/Session.h"
#include "platform/render/Window.h"

namespace karvold_app {

// Sleeps until the next frame is due at the engine's target frame rate (the display's when it has none); `next` is
// when this frame was due. A late frame moves the schedule on instead of being made up for.
void WaitNextFrame(const engine::Engine& engine, std::chrono::steady_clock::time_point& next);

// Plays the game in a window on the real clock until the window is closed. 1 with a message when the window cannot
// open or the content does not load.
int RunInWindow(const SessionOptions& session, const render::WindowDef& window);

struct ScreenshotOptions {
    std::filesystem::path inputScript;  // empty: no touches
    double seconds = 0;                 // game time of the frame drawn
    std::filesystem::path out;          // a PNG file
    int width = 1280;
    int height = 720;
};

// Plays the script on the virtual clock in a hidden window, as a headless run would, draws the first frame at or
// after `seconds` and writes it. The player's data is a fresh folder unless the session names one.
int TakeScreenshot(SessionOptions session, const ScreenshotOptions& shot);

}  // namespace karvold_app
