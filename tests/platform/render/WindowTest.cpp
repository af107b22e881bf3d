/*
 * Opens hidden SDL windows on a virtual display and checks how a letterboxed picture maps to its
 * window, for pixels going out and for input coming in. PumpEvents takes the queued SDL events,
 * feeds the engine's input system and sets the size in `screen`; its result tells whether to go
 * on. Touches and keys are read through engine::Input once engine.RunFrame has run the frame they
 * belong to.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/view/Input.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/VirtualDisplay.h"

namespace render {
namespace {

class WindowTest : public ::testing::Test {
protected:
    // A skip raised here keeps the test body from running, so a machine without a display skips
    // instead of failing.
    void SetUp() override {
        if (const std::string problem = testing_support::VirtualDisplay::Ensure(); !problem.empty())
            GTEST_SKIP() << problem;
    }
    // A hidden window of 400 x 100 whose picture keeps 2:1: bars of 100 pixels left and right.
    std::unique_ptr<Window> OpenLetterboxed() {
        std::string problem;
        std::unique_ptr<Window> window =
            Window::Open({.width = 400, .height = 100, .hidden = true, .vsync = false, .aspect = 2}, problem);
        // ASSERT_NE can't be used in a function that returns a value, so the caller must check the
        // pointer again.
        EXPECT_NE(window, nullptr) << problem;
        testing_support::KeepLoadedLibraries();
        return window;
    }
    // SDL copies the event into its queue, so a caller may change the same one and push it again.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    engine::Engine engine;
    engine::ScreenState screen;
};

TEST_F(WindowTest, ThePictureIsTheLetterboxAndReadsBackTopRowFirst) {
    const std::unique_ptr<Window> window = OpenLetterboxed();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->PumpEvents(engine.GetSubsystem<engine::InputSystem>(), screen));
    const Viewport v = window->viewport();
    EXPECT_EQ((std::array{v.x, v.y, v.width, v.height}), (std::array{100, 0, 200, 100}));
    EXPECT_EQ(screen.Width(), 200) << "the game's screen is the picture";
    EXPECT_EQ(screen.Height(), 100);

    // The whole drawable green, then the picture's upper half red and its lower half blue.
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom: the upper half is rows 50 to 99, the lower one 0 to 49.
    // glClear obeys the scissor, so the bars stay green.
    glScissor(v.x, v.y + v.height / 2, v.width, v.height / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(v.x, v.y, v.width, v.height / 2);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const Image picture = window->ReadPixels();
    ASSERT_EQ(picture.width, 200);
    ASSERT_EQ(picture.height, 100);
    // Row 0 is the top one here; in GL's own order this pixel would be blue.
    EXPECT_EQ(picture.At(0, 0), (Image::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(picture.At(199, 49), (Image::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(picture.At(0, 50), (Image::Pixel{0, 0, 255, 255}));
    EXPECT_EQ(picture.At(199, 99), (Image::Pixel{0, 0, 255, 255}));

    // Presenting blackens the bars; the next frame is drawn over what the buffer holds, so read the bars back.
    window->Present();
    std::array<std::uint8_t, 4> bar{};
    // The presented frame is in the front buffer; x 50 lies in the left bar, green until Present.
    glReadBuffer(GL_FRONT);
    glReadPixels(50, 50, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bar.data());
    EXPECT_EQ(bar, (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
}

TEST_F(WindowTest, MouseFingersAndKeysArriveInPicturePixelsFromTheBottomLeft) {
    const std::unique_ptr<Window> window = OpenLetterboxed();
    ASSERT_NE(window, nullptr);
    engine::InputSystem& input = engine.GetSubsystem<engine::InputSystem>();
    SDL_Event press{};
    press.button.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    // SDL gives the mouse in window pixels from the top: 110 - 100 = 10 across, 100 - 30 = 70 up.
    press.button.x = 110;
    press.button.y = 30;
    Push(press);
    SDL_Event finger{};
    finger.tfinger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 3;
    finger.tfinger.fingerId = 8;
    // Fingers come as fractions of the window: 0.75 * 400 - 100 = 200 across, 0.5 * 100 = 50 up.
    finger.tfinger.x = 0.75f;
    finger.tfinger.y = 0.5f;
    Push(finger);
    SDL_Event key{};
    key.key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_F12;
    Push(key);
    ASSERT_TRUE(window->PumpEvents(input, screen));
    engine.RunFrame();

    ASSERT_EQ(engine::Input::Touches().size(), 2u);
    EXPECT_EQ(engine::Input::Touches()[0].position, (engine::Vector2{10, 70})) << "the mouse, less the left bar";
    EXPECT_EQ(engine::Input::Touches()[0].fingerId, 0);
    EXPECT_EQ(engine::Input::Touches()[1].position, (engine::Vector2{200, 50})) << "three quarters across the window";
    EXPECT_EQ(engine::Input::Touches()[1].fingerId, 1);
    EXPECT_TRUE(engine::Input::WasKeyPressed(engine::KeyCode::F12));

    SDL_Event release = press;
    release.button.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    Push(release);
    finger.tfinger.type = SDL_FINGERUP;
    Push(finger);
    ASSERT_TRUE(window->PumpEvents(input, screen));
    engine.RunFrame();
    // A lifted touch is still listed in the frame that ends it.
    ASSERT_EQ(engine::Input::Touches().size(), 2u);
    EXPECT_EQ(engine::Input::Touches()[0].stage, engine::TouchStage::Up);
    EXPECT_EQ(engine::Input::Touches()[1].stage, engine::TouchStage::Up);
    // No key-up was pushed, so F12 stays down, but it counts as pressed only in the frame it went
    // down.
    EXPECT_TRUE(engine::Input::IsKeyHeld(engine::KeyCode::F12)) << "still held";
    EXPECT_FALSE(engine::Input::WasKeyPressed(engine::KeyCode::F12));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(window->PumpEvents(input, screen));
    EXPECT_TRUE(window->closeRequested());
}

TEST_F(WindowTest, ADefOutsideItsLimitsIsAnArgumentError) {
    // Each def breaks one limit and leaves its other fields at their defaults.
    const WindowDef defs[] = {
        {.width = 0}, {.height = WindowDef::MAX_SIDE + 1}, {.aspect = -1}, {.aspect = 0.05f}, {.aspect = 11},
    };
    for (const WindowDef& def : defs) {
        std::string problem;
        EXPECT_THROW(Window::Open(def, problem), engine::ArgumentError) << def.width << " " << def.aspect;
    }
}

}  // namespace
}  // namespace render
