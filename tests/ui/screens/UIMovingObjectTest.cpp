/*
 * Drives a UIMovingObject through moves between two fixed points and checks its position, its
 * direction and whether its hit areas are enabled. The fixture builds one element with a 0.5
 * second move, one hit area on the element and one on a child object. Each test starts moves with
 * ToFinish or ToBeginning, lets time pass with RunSeconds and then reads the state back, so the
 * seconds in a test are fractions of that half second.
 */
#include <gtest/gtest.h>

#include "platform/ui/widgets/HitArea.h"
#include "tests/ui/screens/ScreenFixture.h"

namespace Project_Karvold::UI::testing {
namespace {

constexpr engine::Vector3 kHidden{0, -100, 0};
constexpr engine::Vector3 kShown{0, 100, 0};

class UIMovingObjectTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        element = &MovingElement("Panel", nullptr, kHidden, kShown, 0.5f);
        ownArea = &element->sceneObject().AddComponent<toolkit::HitArea>();
        // The second area sits on a child, so the tests notice a move that switches only the
        // element's own area.
        childArea = &world.CreateSceneObject("Button", &element->transform()).AddComponent<toolkit::HitArea>();
    }
    engine::Vector3 position() const { return element->transform().localPosition(); }
    // False as soon as one of the two is off; a test that needs both off has to check them one by
    // one.
    bool areasOn() const { return ownArea->IsEnabled() && childArea->IsEnabled(); }

    UIMovingObject* element = nullptr;
    toolkit::HitArea* ownArea = nullptr;
    toolkit::HitArea* childArea = nullptr;
};

TEST_F(UIMovingObjectTest, SlidesWithItsHitAreasOffUntilNinetyPercentOfTheWay) {
    element->ToFinish(false);
    EXPECT_EQ(element->Direction(), Directions::ToFinish);
    EXPECT_FALSE(ownArea->IsEnabled());
    EXPECT_FALSE(childArea->IsEnabled());

    element->ToBeginning(false);
    EXPECT_EQ(element->Direction(), Directions::ToFinish) << "a running move refuses a new one";

    RunSeconds(0.4);  // 80% of the way
    EXPECT_FALSE(areasOn());
    // 0.46 of 0.5 seconds is 92%: the areas are on and the direction is None although the element
    // is still on its way.
    RunSeconds(0.06);  // past 90%
    EXPECT_TRUE(areasOn());
    EXPECT_EQ(element->Direction(), Directions::None);
    // 0.56 seconds in all, past the full duration, so the end point must be reached exactly.
    RunSeconds(0.1);
    EXPECT_EQ(position(), kShown);
}

TEST_F(UIMovingObjectTest, IgnoresMovesWhenBlockedOrAlreadyThere) {
    element->ToBeginning(false);
    EXPECT_EQ(element->Direction(), Directions::None) << "already at the start";
    EXPECT_TRUE(areasOn());

    // A block has to stop the animated and the instant move alike, so both are tried before the
    // position is read.
    element->Block(true);
    element->ToFinish(false);
    element->ToFinish(true);
    EXPECT_EQ(position(), kHidden);

    element->Block(false);
    // 0.005 short of kShown, which is inside the 0.01 tolerance.
    element->sceneObject().GetComponent<toolkit::PositionTweener>()->SetValue({0, 99.995f, 0});
    element->ToFinish(false);
    EXPECT_EQ(element->Direction(), Directions::None) << "within 0.01 of the end point";
    EXPECT_TRUE(areasOn());
}

TEST_F(UIMovingObjectTest, AnInstantMoveLandsAtOnceAndEndsARunningOne) {
    element->ToFinish(false);
    RunSeconds(0.1);
    element->ToBeginning(true);
    EXPECT_EQ(position(), kHidden);
    EXPECT_EQ(element->Direction(), Directions::None);
    EXPECT_TRUE(areasOn());
    // A full duration: a tweener still running would have carried the element away from kHidden by
    // now.
    RunSeconds(0.5);
    EXPECT_EQ(position(), kHidden) << "the tweener no longer runs";
    element->ToFinish(false);
    EXPECT_EQ(element->Direction(), Directions::ToFinish) << "later moves are taken";
}

struct DeactivationCase {
    const char* name;
    bool towardsFinish;
    engine::Vector3 target;
};

TEST_F(UIMovingObjectTest, DeactivatedHalfWayLandsAtItsTargetAndIsIdleWhenBack) {
    const DeactivationCase cases[] = {
        {.name = "to finish", .towardsFinish = true, .target = kShown},
        {.name = "to beginning", .towardsFinish = false, .target = kHidden},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new element for each case, so the first case leaves no direction or position behind
        // for the second.
        element = &MovingElement(c.name, nullptr, kHidden, kShown, 0.5f);
        ownArea = &element->sceneObject().AddComponent<toolkit::HitArea>();
        childArea = &world.CreateSceneObject("Button", &element->transform()).AddComponent<toolkit::HitArea>();
        // A move to the beginning is ignored at the beginning, so this case first travels to the
        // end; one second is twice the duration.
        if (!c.towardsFinish) {
            element->ToFinish(false);
            RunSeconds(1);
        }
        c.towardsFinish ? element->ToFinish(false) : element->ToBeginning(false);
        RunSeconds(0.25);
        element->sceneObject().SetActive(false);
        EXPECT_EQ(position(), c.target);
        EXPECT_TRUE(areasOn());
        element->sceneObject().SetActive(true);
        EXPECT_EQ(element->Direction(), Directions::None);
        // Longer than the 0.25 seconds that were left of the move, so a resumed tween would show.
        RunSeconds(0.5);
        EXPECT_EQ(position(), c.target) << "the tweener does not resume from half-way";
    }
}

}  // namespace
}  // namespace Project_Karvold::UI::testing
