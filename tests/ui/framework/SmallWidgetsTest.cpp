/*
 * Runs two small components frame by frame. The frame-rate label gets an engine of its own, since
 * the shared fixture is fixed at 50 frames a second and this test needs 60 and then 30. The link
 * button runs in the shared fixture with a host that only records, so a click ends as an argument
 * list in a vector and starts no program. Results are read from the label's text, that vector and
 * the fixture's list of logged errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/device/Host.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Label.h"
#include "tests/ui/framework/FrameworkFixture.h"
#include "ui/framework/FPSLabelScript.h"
#include "ui/framework/UIButtonURL.h"

namespace TorvaneInt::UI::testing {
namespace {

// The label's text every time it changed, with the game time of the change.
struct TextChanges {
    std::vector<std::pair<double, std::string>> seen;
    void Note(const toolkit::Label& label) {
        // A refresh that yields the same text adds nothing, so the gaps between entries are gaps
        // between visible changes.
        if (seen.empty() || seen.back().second != label.text())
            seen.emplace_back(engine::Clock::GameSeconds(), label.text());
    }
};

TEST(FPSLabelScript, SettlesOnTheFrameRateAndRefreshesEveryHalfSecond) {
    toolkit::RegisterWidgetTypes(engine::TypeRegistry::Instance());
    RegisterFrameworkTypes(engine::TypeRegistry::Instance());
    engine::EngineOptions options;
    options.targetFrameRate = 60;
    engine::Engine engine(options);
    engine::SceneObject& object = engine.world().CreateSceneObject("FPS");
    auto& label = object.AddComponent<toolkit::Label>();
    object.AddComponent<FPSLabelScript>();

    TextChanges changes;
    // 120 frames at 60 a second are two seconds, or four half-second intervals; the 60 frames at
    // 30 further down last just as long.
    for (int frame = 0; frame < 120; ++frame) {
        engine.RunFrame();
        changes.Note(label);
    }
    EXPECT_EQ(label.text(), "FPS: 60");
    engine.SetTargetFrameRate(30);
    for (int frame = 0; frame < 60; ++frame) {
        engine.RunFrame();
        changes.Note(label);
    }
    EXPECT_EQ(label.text(), "FPS: 30");
    // At least "FPS: 0", "FPS: 60" and "FPS: 30" must have been seen; an interval that straddles
    // the change of rate may add a value between.
    ASSERT_GE(changes.seen.size(), 3u);
    EXPECT_EQ(changes.seen.front().second, "FPS: 0") << "nothing counted before the first interval ends";
    for (std::size_t i = 1; i < changes.seen.size(); ++i)
        EXPECT_GE(changes.seen[i].first - changes.seen[i - 1].first, 0.5) << changes.seen[i].second;
    engine.world().ClearScene();
    engine.world().FlushDestroyed();
}

class UIButtonURLTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Host::Use(&application);
    }
    // The base goes first, so the scene's objects are destroyed while the host is still installed.
    void TearDown() override {
        FrameworkFixture::TearDown();
        engine::Host::Use(nullptr);
    }

    std::vector<std::vector<std::string>> launched;
    engine::HostState application{[this](const std::vector<std::string>& arguments) {
        launched.push_back(arguments);
        return true;
    }};
};

TEST_F(UIButtonURLTest, AClickOpensAnHttpAddressAndNothingElse) {
    struct Case {
        const char* url;
        bool opened;
        bool contentError;  // reported when the button starts
    };
    const Case cases[] = {
        {.url = "https://example.org/help", .opened = true, .contentError = false},
        {.url = "HTTP://example.org", .opened = true, .contentError = false},
        {.url = "", .opened = false, .contentError = false},
        {.url = "file:///etc/passwd", .opened = false, .contentError = true},
        {.url = "https://example.org/$(reboot) x", .opened = false, .contentError = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        launched.clear();
        errors.clear();
        engine::SceneObject& object = Object("Link", nullptr, false);
        auto& button = object.AddComponent<toolkit::Button>();
        object.AddComponent<UIButtonURL>().SetUrl(c.url);
        object.SetActive(true);
        engine.RunFrame();
        EXPECT_EQ(errors.size(), c.contentError ? 1u : 0u);
        // EXPECT_EQ lets the test go on after a failure, so the list is checked again before its
        // first entry is read.
        if (c.contentError && !errors.empty()) {
            EXPECT_NE(errors[0].find("Link: UIButtonURL._url"), std::string::npos) << errors[0];
        }
        errors.clear();

        button.Click();
        if (c.opened)
            EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
        else
            EXPECT_TRUE(launched.empty());
        // The frame that follows completes the destruction, so the next case starts without this
        // "Link".
        engine::Destroy(&object);
        engine.RunFrame();
    }
}

TEST_F(UIButtonURLTest, WithoutAButtonItSaysSoOnce) {
    Object("Link").AddComponent<UIButtonURL>().SetUrl("https://example.org");
    // Three frames and still one error: the missing button is not reported again on each frame.
    engine.RunFrames(3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("MissingComponent"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("has no Button"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace TorvaneInt::UI::testing
