/*
 * Checks the screen values that games read: the defaults of ScreenState, how orientation is
 * derived from size, the values it refuses, and the static Screen calls that read whichever state
 * is installed.
 */
#include "platform/engine/device/Screen.h"

#include <gtest/gtest.h>

#include "platform/engine/Errors.h"

namespace engine {
namespace {

TEST(ScreenState, StartsAsAnUprightPhoneAtTheHeadlessRate) {
    const ScreenState screen;
    EXPECT_EQ(screen.RefreshRate(), 60);
    EXPECT_EQ(screen.Width(), 1080);
    EXPECT_EQ(screen.Height(), 1920);
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::Portrait);
}

// Wider than high gives LandscapeLeft, and a square counts as Portrait. An orientation that was
// set wins over later sizes until it is cleared.
TEST(ScreenState, OrientationFollowsTheSizeUntilOneIsSet) {
    ScreenState screen;
    screen.SetSize(1920, 1080);
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::LandscapeLeft);
    screen.SetSize(800, 800);
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::Portrait);

    screen.SetOrientation(ScreenOrientation::PortraitUpsideDown);
    screen.SetSize(1920, 1080);
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::PortraitUpsideDown);

    // Clearing returns to the derived value, taken from the current 1920 by 1080.
    screen.SetOrientation(std::nullopt);
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::LandscapeLeft);
}

TEST(ScreenState, RefusesImpossibleValues) {
    ScreenState screen;
    EXPECT_THROW(screen.SetRefreshRate(0), ArgumentError);
    EXPECT_THROW(screen.SetSize(-1, 10), ArgumentError);
    EXPECT_THROW(screen.SetSize(10, -1), ArgumentError);
    // Zero is allowed for a size but not for a refresh rate; negative sizes are refused.
    screen.SetSize(0, 0);
    screen.SetRefreshRate(144);
    EXPECT_EQ(screen.Width(), 0);
    EXPECT_EQ(screen.RefreshRate(), 144);
}

TEST(Screen, ReadsTheInstalledStateAndRefusesWithoutOne) {
    ScreenState state;
    state.SetSize(1280, 720);
    state.SetRefreshRate(75);

    Screen::Use(&state);
    EXPECT_EQ(Screen::Current(), &state);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_EQ(Screen::RefreshRate(), 75);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);

    // The installed pointer refers to a local, so it is removed before the test returns. Without a
    // state the getters throw rather than return defaults.
    Screen::Use(nullptr);
    EXPECT_THROW(Screen::Width(), InvalidOperationError);
    EXPECT_THROW(Screen::RefreshRate(), InvalidOperationError);
}

}  // namespace
}  // namespace engine
