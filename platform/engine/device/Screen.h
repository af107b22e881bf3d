#pragma once

#include <optional>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// What the window (or the headless runner) tells about the screen the game is drawn on.
class ScreenState {
public:
    static constexpr int HEADLESS_REFRESH_RATE = 60;
    // A phone held upright, until the window says otherwise.
    static constexpr int DEFAULT_WIDTH = 1080;
    static constexpr int DEFAULT_HEIGHT = 1920;

    int RefreshRate() const { return refreshRate_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The orientation set last, or, while none is set, the one the size shows: landscape (left) when wider
    // than high, portrait otherwise.
    ScreenOrientation Orientation() const;

    // Throws ArgumentError below 1 Hz.
    void SetRefreshRate(int hertz);
    // Throws ArgumentError for a negative side; 0 is fine (a minimised window).
    void SetSize(int width, int height);
    // std::nullopt goes back to deriving the orientation from the size.
    void SetOrientation(std::optional<ScreenOrientation> orientation) { orientation_ = orientation; }

private:
    int refreshRate_ = HEADLESS_REFRESH_RATE;
    int width_ = DEFAULT_WIDTH;
    int height_ = DEFAULT_HEIGHT;
    std::optional<ScreenOrientation> orientation_;
};

// The screen as the game reads it: static reads of the state the window installed. Reading while none is
// installed throws InvalidOperationError.
class Screen {
public:
    // nullptr uninstalls. The caller keeps the state alive while it is installed.
    static void Use(ScreenState* state);
    static ScreenState* Current();

    static int RefreshRate();
    static int Width();
    static int Height();
    static ScreenOrientation Orientation();
};

}  // namespace engine
