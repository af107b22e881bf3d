/*
 * Keeps the screen facts the window reports and lets the game read them through static calls on
 * the installed state. The orientation is worked out at each read, so a new size shows at once
 * unless an orientation was set explicitly.
 */
#include "platform/engine/device/Screen.h"

#include <string>

#include "platform/engine/Errors.h"
#include "platform/engine/Installed.h"

namespace engine {

namespace {

const ScreenState& State() {
    return Installed<ScreenState>::Get("No screen is in use: the window must call Screen::Use with its state first.");
}

}  // namespace

ScreenOrientation ScreenState::Orientation() const {
    if (orientation_) {
        return *orientation_;
    }
    // The default 1080 x 1920 is Portrait and 1920 x 1080 is LandscapeLeft; equal sides, 0 x 0
    // included, count as Portrait.
    return width_ > height_ ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void ScreenState::SetRefreshRate(int hertz) {
    if (hertz < 1) {
        throw ArgumentError("The refresh rate must be at least 1 Hz, not " + std::to_string(hertz) + ".", "hertz");
    }
    refreshRate_ = hertz;
}

void ScreenState::SetSize(int width, int height) {
    // Both sides are checked before either is stored, so a refused size leaves the old one whole.
    if (width < 0 || height < 0) {
        throw ArgumentError("The screen size cannot be negative: " + std::to_string(width) + " x " +
                            std::to_string(height) + ".");
    }
    width_ = width;
    height_ = height;
}

void Screen::Use(ScreenState* state) {
    Installed<ScreenState>::Use(state);
}
ScreenState* Screen::Current() {
    return Installed<ScreenState>::Current();
}
int Screen::RefreshRate() {
    return State().RefreshRate();
}
int Screen::Width() {
    return State().Width();
}
int Screen::Height() {
    return State().Height();
}
ScreenOrientation Screen::Orientation() {
    return State().Orientation();
}

}  // namespace engine
