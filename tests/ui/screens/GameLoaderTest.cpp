/*
 * Runs a start-up component frame by frame in a headless engine, checking the frame rate it sets
 * from the screen and its swap of the battle view for the lobby view before its object is
 * destroyed. The fixture installs its own screen and host states as the current ones, so a test
 * sets the refresh rate on a member and reads the outcome through the static host call.
 */
#include <gtest/gtest.h>

#include "platform/engine/device/Host.h"
#include "platform/engine/device/Screen.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/screens/GameLoader.h"

namespace Project_Karvold::UI::testing {
namespace {

// A loader over a screen of a given refresh rate, with a lobby view and a battle view left on.
class GameLoaderTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Screen::Use(&screen);
        engine::Host::Use(&application);
        lobbyView = &world.CreateSceneObject("Lobby");
        lobbyView->SetActive(false);
        battleView = &world.CreateSceneObject("Battle");
    }
    void TearDown() override {
        // The base clears the scene while both states are still installed; they are uninstalled
        // after that because they are members and die with the test.
        ScreenFixture::TearDown();
        engine::Host::Use(nullptr);
        engine::Screen::Use(nullptr);
    }
    GameLoader& Loader() {
        engine::SceneObject& object = Inactive("StartUp");
        auto& loader = object.AddComponent<GameLoader>();
        SetField(loader, "_lobbyView", engine::Ref<engine::SceneObject>(lobbyView));
        SetField(loader, "_battleView", engine::Ref<engine::SceneObject>(battleView));
        object.SetActive(true);
        return loader;
    }

    engine::ScreenState screen;
    engine::HostState application;
    engine::SceneObject* lobbyView = nullptr;
    engine::SceneObject* battleView = nullptr;
};

TEST_F(GameLoaderTest, TheFrameRateIsTheScreensRefreshRateUpToThirty) {
    struct Case {
        int refreshRate;
        int frameRate;
    };
    // 24 passes through, 30 is the boundary, and 60 and 144 are cut to 30, which gives a virtual
    // frame of 1/30 s.
    const Case cases[] = {{.refreshRate = 24, .frameRate = 24},
                          {.refreshRate = 30, .frameRate = 30},
                          {.refreshRate = 60, .frameRate = 30},
                          {.refreshRate = 144, .frameRate = 30}};
    for (const Case& c : cases) {
        screen.SetRefreshRate(c.refreshRate);
        Loader();
        engine.RunFrame();
        EXPECT_EQ(engine::Host::TargetFrameRate(), c.frameRate) << c.refreshRate << " Hz";
        EXPECT_FLOAT_EQ(engine.VirtualFrameTime(), 1.0f / static_cast<float>(c.frameRate))
            << c.refreshRate << " Hz: the headless clock follows";
        // Five frames in all per case outlast the loader, which is gone after its third, so
        // loaders of two cases never overlap.
        engine.RunFrames(4);
    }
}

// A frame apart: the audio, the lobby, the end.
TEST_F(GameLoaderTest, OpensTheLobbyWorldAtTheEndOfItsSecondFrameAndGoesAfterTheThird) {
    // Held as a Ref, not a pointer, because it is tested after the object is destroyed, when it
    // must read as false.
    const engine::Ref<GameLoader> loader(&Loader());
    engine.RunFrame();
    EXPECT_FALSE(lobbyView->IsActiveSelf());
    EXPECT_TRUE(battleView->IsActiveSelf());
    engine.RunFrame();
    EXPECT_TRUE(lobbyView->IsActiveSelf());
    EXPECT_FALSE(battleView->IsActiveSelf());
    EXPECT_TRUE(loader);
    engine.RunFrame();
    EXPECT_FALSE(loader) << "its object is destroyed";
}

}  // namespace
}  // namespace Project_Karvold::UI::testing
