/*
 * Checks what widgets work out from their surroundings: the colour they inherit, the values
 * tweeners write into them, and their place on the screen. The tests build small trees under the
 * fixture's root, a UiScaler that turns UI units into pixels. Most expectations are read straight
 * after a setter; the tweeners and the screen size event need engine frames to run first.
 */
#include <gtest/gtest.h>

#include "platform/ui/tween/AlphaTweener.h"
#include "platform/ui/tween/ColorTweener.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/Sprite.h"
#include "tests/platform/ui/widgets/WidgetTestSupport.h"

namespace toolkit::testing {
namespace {

using engine::Color;

// A screen panel, a plain object between (no widget: it passes the colour on untouched), and an icon.
TEST_F(WidgetTest, ColourAndAlphaMultiplyDownTheTree) {
    Widget& panel = Add("panel", 0, 0, {400, 300});
    engine::SceneObject& group = world.CreateSceneObject("group", &panel.transform());
    Widget& icon = Add<Sprite>("icon", 0, 0, {64, 64}, &group);
    panel.SetColor({0.5f, 1, 1, 0.5f});
    icon.SetColor({1, 0.5f, 0.2f, 0.8f});
    // The root gets its widget after its descendants have their colours, and the icon must still
    // count it. The alpha is then 0.8 * 0.5 * 0.5 = 0.2, while red, green and blue are untouched
    // by the root.
    root.sceneObject().AddComponent<Widget>().SetAlpha(0.5f);

    const Color final = icon.finalColor();
    EXPECT_FLOAT_EQ(final.r, 0.5f);
    EXPECT_FLOAT_EQ(final.g, 0.5f);
    EXPECT_FLOAT_EQ(final.b, 0.2f);
    EXPECT_FLOAT_EQ(final.a, 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(icon.GetAlpha(), 0.8f) << "the widget's own alpha stays its own";
}

// The tweeners find widgets through the alpha and colour targets they implement.
TEST_F(WidgetTest, TweenersDriveWidgets) {
    Label& label = Add<Label>("label", 0, 0, {200, 40});
    auto& fade = label.sceneObject().AddComponent<AlphaTweener>();
    fade.SetFrom(1);
    fade.SetTo(0);
    fade.SetDuration(0.1f);
    Sprite& dot = Add<Sprite>("dot", 0, 0, {20, 20});
    auto& tint = dot.sceneObject().AddComponent<ColorTweener>();
    tint.SetFrom(Color{1, 1, 1, 1});
    tint.SetTo(Color{0.2f, 0.4f, 0.6f, 1});
    tint.SetDuration(0.1f);

    // Twice the duration of either tween, so both have ended and must rest exactly on their end
    // values, neither overshooting nor starting again.
    engine.RunSeconds(0.2);

    EXPECT_FLOAT_EQ(label.GetAlpha(), 0);
    EXPECT_EQ(dot.GetColor(), (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(WidgetTest, TheRootScalesTheReferenceLayoutToTheScreen) {
    struct Case {
        const char* name;
        int width, height;  // the screen
        UiFit fit;
        float pixelsPerUnit;
        engine::Vector2 visible;  // UI units
    };
    // Inside takes the smaller of the two ratios: 1024 / 1280 = 0.8 against 768 / 720 = 1.07 gives
    // 0.8. The visible size is the screen divided by the scale, so 768 / 0.8 = 960 units of height
    // show, more than the reference's 720.
    const Case cases[] = {
        {.name = "16:9 at twice the size",
         .width = 2560,
         .height = 1440,
         .fit = UiFit::Inside,
         .pixelsPerUnit = 2,
         .visible = {1280, 720}},
        {.name = "4:3 inside: the width decides",
         .width = 1024,
         .height = 768,
         .fit = UiFit::Inside,
         .pixelsPerUnit = 0.8f,
         .visible = {1280, 960}},
        {.name = "4:3 by height: the sides are cut",
         .width = 1024,
         .height = 768,
         .fit = UiFit::Height,
         .pixelsPerUnit = 768.0f / 720,
         .visible = {960, 720}},
        {.name = "a wider screen by width",
         .width = 2400,
         .height = 1080,
         .fit = UiFit::Width,
         .pixelsPerUnit = 2400.0f / 1280,
         .visible = {1280, 576}},
    };
    Widget& corner = Add("corner", -540, -260, {200, 200});  // its bottom-left at (-640, -360), the layout's corner
    for (const Case& c : cases) {
        screen.SetSize(c.width, c.height);
        root.SetReference(1280, 720, c.fit);
        EXPECT_FLOAT_EQ(root.pixelsPerUnit(), c.pixelsPerUnit) << c.name;
        EXPECT_NEAR(root.visibleSize().x, c.visible.x, 1e-3) << c.name;
        EXPECT_NEAR(root.visibleSize().y, c.visible.y, 1e-3) << c.name;
        const UiBox rect = corner.screenRect();
        // The layout stays centred on the screen. At 1024 x 768 by height, its left edge lies at
        // 512 - 640 * 1.0667, about -171, which is the part cut off; in the other cases it comes
        // to 0.
        EXPECT_NEAR(rect.x, c.width * 0.5f - 640 * c.pixelsPerUnit, 1e-3) << c.name;
        EXPECT_NEAR(rect.width, 200 * c.pixelsPerUnit, 1e-3) << c.name;
    }
}

TEST_F(WidgetTest, TheUiPointerTellsWhenTheScreenSizeChanges) {
    UiPointer& camera = world.CreateSceneObject("camera", &rootObject.transform()).AddComponent<UiPointer>();
    std::vector<std::pair<int, int>> sizes;
    camera.onScreenSizeChanged.Add([&](int w, int h) { sizes.emplace_back(w, h); });
    // This frame lets the pointer take in the starting size, which must not be reported. Of the
    // two frames after the change, only one may report it.
    engine.RunFrame();
    screen.SetSize(1024, 768);
    engine.RunFrames(2);
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{1024, 768}}));
}

}  // namespace
}  // namespace toolkit::testing
