/*
 * Sends scripted touches to a button and checks whether the operation bound to it by name on
 * another object runs, and how the button's state, sprite and colour follow. The fixture builds
 * the whole scene and makes the binding in its constructor. A test then runs a script and lets
 * frames pass, because a touch plays out over engine time.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/AtlasCache.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/HitArea.h"
#include "platform/ui/widgets/ScrollView.h"
#include "platform/ui/widgets/Sprite.h"
#include "tests/platform/ui/widgets/WidgetTestSupport.h"

namespace toolkit::testing {
namespace {

// What a form does when its button is bound to it in content.
class FormStub : public engine::Component {
public:
    void Open() { ++opened; }
    int opened = 0;
};

// A button at the root's centre, the screen point (640, 360), bound to FormStub.Open on another object, inside a
// scroll view so that a drag can take the touch away from it.
class ButtonTest : public WidgetTest {
protected:
    ButtonTest() {
        // Has to come before AddBinding below, which looks the operation up by name at once and
        // logs an error when it finds none.
        engine::TypeRegistry::Instance().Register<FormStub>("FormStub").Method("Open", &FormStub::Open);
        AtlasCache::SetAssetsFolder(std::string(KARVOLD_SOURCE_DIR) + "/tests/platform/ui/widgets/fixtures");
        icon.SetAtlas("Sheet");
        icon.SetSpriteName("dot");
        button.sceneObject().AddComponent<HitArea>();
        button.SetSpriteName(ButtonState::Pressed, "button");
        button.SetColor(ButtonState::Pressed, {0.5f, 0.5f, 0.5f, 1});
        button.AddBinding(form.sceneObject(), "Open");
    }

    // The assets folder is set for the whole process, so it is put back for the tests that follow.
    ~ButtonTest() override { AtlasCache::SetAssetsFolder("assets"); }

    // Takes bare events separated by commas and wraps them into a script. The half second must
    // outlast the longest of them, which ends at 0.3 s.
    void Touch(const std::string& events) {
        RunScript(R"({"events": [)" + events + "]}");
        engine.RunSeconds(0.5);
    }

    // Members are initialised in the order they stand here: the icon needs the view as its parent,
    // and the button needs the icon's object.
    UiPointer& camera = world.CreateSceneObject("camera", &rootObject.transform()).AddComponent<UiPointer>();
    ScrollView& view = Add<ScrollView>("view", 0, 0, {600, 600});
    Sprite& icon = Add<Sprite>("icon", 0, 0, {100, 60}, &view.sceneObject());
    Button& button = icon.sceneObject().AddComponent<Button>();
    FormStub& form = world.CreateSceneObject("form").AddComponent<FormStub>();
};

TEST_F(ButtonTest, AScriptedTapReachesTheBoundOperation) {
    struct Case {
        const char* name;
        const char* events;
        int opened;
    };
    // The icon is 100 by 60 about (640, 360), so it covers x from 590 to 690 and y from 330 to
    // 390. The point (650, 365) lies on it, while (750, 365) and the swipe's end at (650, 500) do
    // not.
    const Case cases[] = {
        {.name = "press and release over it",
         .events = R"({"time": 0, "touch": [650, 365], "duration": 0.1})",
         .opened = 1},
        {.name = "a touch beside it", .events = R"({"time": 0, "touch": [750, 365], "duration": 0.1})", .opened = 0},
        {.name = "a drag off it",
         .events = R"({"time": 0, "swipe": {"from": [650, 365], "to": [650, 500]}, "duration": 0.2})",
         .opened = 0},
        {.name = "a second finger on it while the first is elsewhere",
         .events = R"({"time": 0, "touch": [900, 100], "duration": 0.3},
                      {"time": 0.05, "touch": [650, 365], "duration": 0.1})",
         .opened = 0},
    };
    for (const Case& c : cases) {
        // The cases share one form, so the count starts again for each.
        form.opened = 0;
        icon.transform().SetLocalPosition({0, 0, 0});  // a drag scrolls the button away
        Touch(c.events);
        EXPECT_EQ(form.opened, c.opened) << c.name;
    }
}

TEST_F(ButtonTest, APressedButtonShowsItsPressedLook) {
    RunScript(R"({"events": [{"time": 0, "touch": [640, 360], "duration": 0.2}]})");
    // Two frames are about 0.03 s, well within the 0.2 s hold. The 0.3 s run further down takes it
    // past the release.
    engine.RunFrames(2);
    EXPECT_EQ(button.state(), ButtonState::Pressed);
    EXPECT_EQ(icon.spriteName(), "button");
    EXPECT_EQ(icon.GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    engine.RunSeconds(0.3);
    EXPECT_EQ(form.opened, 1);
    EXPECT_NE(button.state(), ButtonState::Pressed);
}

TEST_F(ButtonTest, ADisabledButtonTakesNoClick) {
    button.SetEnabled(false);
    Touch(R"({"time": 0, "touch": [640, 360], "duration": 0.1})");
    EXPECT_EQ(form.opened, 0);
    EXPECT_EQ(button.state(), ButtonState::Disabled);
}

TEST_F(ButtonTest, ABindingToAMissingOperationIsLoggedAsAnError) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(text);
    });
    // The error comes from making the binding, not from a click: no touch is sent, and the sink is
    // removed straight after.
    button.AddBinding(form.sceneObject(), "Close");
    engine::Log::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Button on 'icon': no component of 'form' has an operation \"Close\" for the click");
}

}  // namespace
}  // namespace toolkit::testing
