#include <gtest/gtest.h>

#include <string>

#include "platform/ui/widgets/HitArea.h"
#include "platform/ui/widgets/ScrollView.h"
#include "tests/platform/ui/widgets/WidgetTestSupport.h"

namespace toolkit::testing {
namespace {

using engine::Vector2;

// Two overlapping panels, a scroll view clipping a list, and an element of the list scrolled out of view:
//
//   back    centre (0, 0),    200 x 200, depth 1
//   front   centre (50, 0),   200 x 200, depth 2 (over back on the right, whatever the tree order)
//   view    centre (-400, 0), 200 x 100, clipping; its child `inside` at (0, 0), `outside` at (0, 150)
class HitTestTest : public WidgetTest {
protected:
    HitTestTest() {
        for (Widget* w : {&front, &back}) {
            w->sceneObject().AddComponent<HitArea>();
        }
        back.SetDepth(1);
        front.SetDepth(2);
        inside.sceneObject().AddComponent<HitArea>();
        outside.sceneObject().AddComponent<HitArea>();
    }

    std::string HitAt(Vector2 screenPoint) const {
        const HitArea* area = camera.HitAreaAt(screenPoint);
        return area != nullptr ? area->name() : "nothing";
    }

    // `front` comes first in the tree: only its depth puts it on top.
    Widget& front = Add("front", 50, 0, {200, 200});
    Widget& back = Add("back", 0, 0, {200, 200});
    ScrollView& view = Add<ScrollView>("view", -400, 0, {200, 100});
    Widget& inside = Add("inside", 0, 0, {200, 50}, &view.sceneObject());
    Widget& outside = Add("outside", 0, 150, {200, 50}, &view.sceneObject());
    UiPointer& camera = world.CreateSceneObject("camera", &rootObject.transform()).AddComponent<UiPointer>();
};

TEST_F(HitTestTest, TheTopmostAreaInsideItsClipIsHit) {
    struct Case {
        const char* where;
        Vector2 point;  // screen pixels; the root's origin is (640, 360)
        const char* hit;
    };
    const Case cases[] = {
        {.where = "where only back lies", .point = {560, 360}, .hit = "back"},
        {.where = "where both lie: the higher depth", .point = {680, 360}, .hit = "front"},
        {.where = "beyond both", .point = {900, 360}, .hit = "nothing"},
        {.where = "on the clipped list's visible element", .point = {240, 360}, .hit = "inside"},
        {.where = "on the element outside the clip", .point = {240, 510}, .hit = "nothing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitAt(c.point), c.hit) << c.where;
    }
}

TEST_F(HitTestTest, EqualDepthsGoToTheLaterInTreeOrder) {
    front.SetDepth(1);
    EXPECT_EQ(HitAt({680, 360}), "back");
}

TEST_F(HitTestTest, DisabledAreasAndInactiveObjectsAreNotHit) {
    front.GetComponent<HitArea>()->SetEnabled(false);
    EXPECT_EQ(HitAt({680, 360}), "back");
    back.sceneObject().SetActive(false);
    EXPECT_EQ(HitAt({680, 360}), "nothing");
}

TEST_F(HitTestTest, ScrollingBringsAClippedElementIntoReach) {
    EXPECT_FALSE(outside.IsVisible());
    // The content is the view's first child, `inside`; moving it does not move `outside`, a sibling, so the list
    // is re-parented under one content object first.
    engine::SceneObject& content = world.CreateSceneObject("content", &view.transform());
    content.transform().SetSiblingIndex(0);
    inside.transform().SetParent(&content.transform(), false);
    outside.transform().SetParent(&content.transform(), false);

    view.Scroll({0, -150});  // down by 150, then back up by 25 so that no gap opens above the content

    EXPECT_EQ(HitAt({240, 360}), "outside");
    EXPECT_TRUE(outside.IsVisible());
    EXPECT_FALSE(inside.IsVisible());
}

TEST_F(HitTestTest, ScrollingStopsAtTheContentsEdges) {
    engine::SceneObject& content = world.CreateSceneObject("content", &view.transform());
    content.transform().SetSiblingIndex(0);
    inside.transform().SetParent(&content.transform(), false);
    outside.transform().SetParent(&content.transform(), false);
    // The content runs from -25 (inside's bottom) to 175 (outside's top); the view from -50 to 50.
    view.RestrictWithinBounds();  // the gap below the content closes
    EXPECT_FLOAT_EQ(content.transform().localPosition().y, -25);
    view.Scroll({0, -500});  // the content's top stops at the view's top
    EXPECT_FLOAT_EQ(content.transform().localPosition().y, -125);
    view.Scroll({0, 500});  // its bottom stops at the view's bottom
    EXPECT_FLOAT_EQ(content.transform().localPosition().y, -25);
}

TEST_F(HitTestTest, ThePointerIsOverTheUIWhileTheFirstTouchIsOnAnArea) {
    RunScript(R"({"events": [{"time": 0, "touch": [680, 360], "duration": 0.1},
                            {"time": 0.2, "touch": [1000, 100], "duration": 0.1}]})");
    engine.RunFrame();
    EXPECT_TRUE(camera.IsPointerOverUi());
    engine.RunSeconds(0.2);
    EXPECT_FALSE(camera.IsPointerOverUi());
}

}  // namespace
}  // namespace toolkit::testing
