#include "core/util/Screenshoter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Installed.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/device/ScreenCapture.h"
#include "platform/engine/view/InputSystem.h"

namespace TorvaneInt::Extensions {
namespace {

using engine::KeyCode;
using Modifier = Screenshoter::KeyModifier;

class FakeCapture : public engine::IScreenCapture {
public:
    void CaptureScreenshot(const std::string& fileName) override { files.push_back(fileName); }
    std::vector<std::string> files;
};

class ScreenshoterTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Installed<engine::IScreenCapture>::Use(&capture); }
    // Use was given the address of a fixture member, so it has to be cleared before that member is
    // destroyed.
    void TearDown() override {
        engine::Installed<engine::IScreenCapture>::Use(nullptr);
        engine::Log::SetSink({});
    }

    // Runs one frame per entry, after reporting that entry's key changes.
    void Play(const std::vector<std::vector<std::pair<KeyCode, bool>>>& frames) {
        for (const auto& reports : frames) {
            // Changes within one entry are reported in order before the frame runs, so a key can
            // go down and up again inside a single frame.
            for (const auto& [key, held] : reports) {
                engine.GetSubsystem<engine::InputSystem>().SetKey(key, held);
            }
            engine.RunFrame();
        }
    }

    engine::Engine engine;
    FakeCapture capture;
    Screenshoter& shooter = engine.world().CreateSceneObject("Camera").AddComponent<Screenshoter>();
};

TEST_F(ScreenshoterTest, KeyCombinationTakesOneShotOnTheKeysRelease) {
    const struct {
        const char* name;
        Modifier modifier;
        std::vector<std::vector<std::pair<KeyCode, bool>>> frames;
        std::size_t shots;
    } cases[] = {
        {.name = "hold left Control, release S",
         .modifier = Modifier::LeftCtrl,
         .frames = {{{KeyCode::LeftControl, true}}, {{KeyCode::S, true}}, {{KeyCode::S, false}}, {}},
         .shots = 1},
        {.name = "S alone",
         .modifier = Modifier::LeftCtrl,
         .frames = {{{KeyCode::S, true}}, {{KeyCode::S, false}}, {}},
         .shots = 0},
        {.name = "the other Control",
         .modifier = Modifier::LeftCtrl,
         .frames = {{{KeyCode::RightControl, true}, {KeyCode::S, true}}, {{KeyCode::S, false}}},
         .shots = 0},
        {.name = "a tap of S while Alt is held",
         .modifier = Modifier::RightAlt,
         .frames = {{{KeyCode::RightAlt, true}, {KeyCode::S, true}, {KeyCode::S, false}}, {}},
         .shots = 1},
        {.name = "no modifier",
         .modifier = Modifier::None,
         .frames = {{{KeyCode::S, true}}, {{KeyCode::S, false}}},
         .shots = 1},
        {.name = "pressing is not enough",
         .modifier = Modifier::LeftShift,
         .frames = {{{KeyCode::LeftShift, true}}, {{KeyCode::S, true}}, {}},
         .shots = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screenshoter& fresh = engine.world().CreateSceneObject(c.name).AddComponent<Screenshoter>();
        fresh.keyModifier = c.modifier;
        shooter.keyModifier = Modifier::None;
        shooter.keyCode = KeyCode::Z;  // kept out of the way
        capture.files.clear();
        Play(c.frames);
        EXPECT_EQ(capture.files.size(), c.shots);
        // Release every key before the next case.
        Play({{{KeyCode::LeftControl, false},
               {KeyCode::RightControl, false},
               {KeyCode::RightAlt, false},
               {KeyCode::LeftShift, false},
               {KeyCode::S, false}}});
        engine::Destroy(&fresh.sceneObject());
        engine.RunFrame();
    }
}

TEST_F(ScreenshoterTest, FileIsNamedAfterTheUtcTime) {
    // The headless clock starts at 2000-01-01 00:00:00 UTC.
    shooter.TakeScreenshot();
    EXPECT_EQ(capture.files, std::vector<std::string>{"screenshot_1_1_2000_0_0_0.png"});
    // Day comes before month, and no part is padded with zeros: 7 March 2021, 09:05:30 gives
    // 7_3_2021_9_5_30.
    EXPECT_EQ(Screenshoter::FileNameAt(engine::DateTime(2021, 3, 7, 9, 5, 30)), "screenshot_7_3_2021_9_5_30.png");
    EXPECT_EQ(Screenshoter::FileNameAt(engine::DateTime(1999, 12, 31, 23, 59, 59)),
              "screenshot_31_12_1999_23_59_59.png");
}

TEST_F(ScreenshoterTest, WithoutACaptureItLogsAndWritesNothing) {
    engine::Installed<engine::IScreenCapture>::Use(nullptr);
    std::vector<std::string> logged;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
    shooter.TakeScreenshot();
    ASSERT_EQ(logged.size(), 1u);
    // The message carries the name the file would have had, so the naming runs even with no
    // capture installed.
    EXPECT_NE(logged[0].find("screenshot_1_1_2000_0_0_0.png is not written"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace TorvaneInt::Extensions
