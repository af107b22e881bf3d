/*
 * Checks which tutorial hints appear for a stage, that a touch closes the form, and that a swipe
 * hint follows its points, fades and starts over. The first test feeds a scripted touch through
 * the input system; the second samples the hint's tweens after every frame and writes what it sees
 * as a short text to compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/effects/ParticleEmitter.h"
#include "platform/engine/view/InputScript.h"
#include "platform/engine/view/InputSystem.h"
#include "platform/ui/tween/AlphaTweener.h"
#include "platform/ui/widgets/Sprite.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/screens/TutorialForm.h"
#include "ui/screens/UITutorialSwipeLine.h"

namespace Project_Karvold::UI::testing {
namespace {

using TutorialFormTest = ScreenFixture;

TEST_F(TutorialFormTest, ShowsTheHintsOfThePlayersStageAndClosesAtTheFirstTouch) {
    FixedStageNumber stage;
    stage.value = 1;
    engine::SceneObject& object = Inactive("Tutorial");
    std::vector<engine::Ref<StageTutorial>> entries;
    // The two entries for stage 1 stand on either side of the one for stage 2, so the form has to
    // go through the whole list and not stop at the first match or mismatch.
    const int stages[] = {1, 2, 1};
    std::vector<engine::SceneObject*> hints;
    for (int number : stages) {
        engine::SceneObject& hint = world.CreateSceneObject("Hint" + std::to_string(number), &object.transform());
        auto& entry = hint.AddComponent<StageTutorial>();
        SetField(entry, "_stageNumber", number);
        SetField(entry, "_swipe", engine::Ref<engine::SceneObject>(&hint));
        entries.emplace_back(&entry);
        hints.push_back(&hint);
    }
    auto& form = object.AddComponent<TutorialForm>();
    SetField<PlayerStageNumber*>(form, "_stageNumber", &stage);
    SetField(form, "_tutorialSwipes", entries);

    form.Open();
    EXPECT_TRUE(object.IsActiveSelf());
    EXPECT_TRUE(hints[0]->IsActiveSelf());
    EXPECT_FALSE(hints[1]->IsActiveSelf()) << "the hint of stage 2";
    EXPECT_TRUE(hints[2]->IsActiveSelf());
    engine.RunFrames(5);
    EXPECT_TRUE(object.IsActiveSelf()) << "no touch yet";

    // Script time counts from this call, not from the engine's start: five frames have already
    // run, so on the engine's clock 0.1 s would come with the next frame and the check after five
    // more would find the form closed.
    engine.GetSubsystem<engine::InputSystem>().RunScript(engine::InputScript::Parse(
        R"({"events": [{"time": 0.1, "touch": [640, 360], "duration": 0.1}]})", "touch.input.json"));
    engine.RunFrames(5);  // 0.083 s
    EXPECT_TRUE(object.IsActiveSelf());
    engine.RunFrames(2);  // the touch lands at 0.1 s
    EXPECT_FALSE(object.IsActiveSelf());
}

struct SwipeCase {
    const char* name;
    std::vector<engine::Vector3> points;
    const char* expected;  // segments as "from-to", fades as "fade"
};

TEST_F(TutorialFormTest, TheSwipeHintRunsItsPolylineFadesAtTheEndAndStartsOver) {
    const SwipeCase cases[] = {
        {.name = "two points", .points = {{0, 0, 0}, {100, 0, 0}}, .expected = "0-1 fade 0-1 fade 0-1"},
        {.name = "three points",
         .points = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}},
         .expected = "0-1 1-2 fade 0-1 1-2 fade 0-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& hint = Inactive(std::string("Hint ") + c.name);
        hint.AddComponent<toolkit::Sprite>();
        auto& position = hint.AddComponent<toolkit::PositionTweener>();
        // Both tweens start disabled on an inactive hint, so whatever runs later was started by
        // the swipe line.
        position.SetEnabled(false);
        position.SetDuration(0.1f);
        auto& alpha = hint.AddComponent<toolkit::AlphaTweener>();
        alpha.SetEnabled(false);
        alpha.SetFrom(1);
        alpha.SetTo(0);
        alpha.SetDuration(0.1f);
        auto& trail = hint.AddComponent<engine::ParticleEmitter>();
        auto& line = hint.AddComponent<UITutorialSwipeLine>();
        SetField(line, "_tweenPosition", engine::Ref<toolkit::PositionTweener>(&position));
        SetField(line, "_tweenAlpha", engine::Ref<toolkit::AlphaTweener>(&alpha));
        SetField(line, "_particleSystem", engine::Ref<engine::ParticleEmitter>(&trail));
        SetField(line, "_points", c.points);

        // Names a tween end by the index of the equal point; an end that matches no point becomes
        // "?" and spoils the comparison.
        auto indexOf = [&](engine::Vector3 p) {
            for (std::size_t i = 0; i < c.points.size(); ++i)
                if (c.points[i] == p)
                    return std::to_string(i);
            return std::string("?");
        };
        std::string seen;
        auto note = [&](const std::string& what) { seen += (seen.empty() ? "" : " ") + what; };
        hint.SetActive(true);
        EXPECT_EQ(hint.transform().localPosition(), c.points[0]) << "the hint jumps to the first point";
        EXPECT_TRUE(trail.emissionEnabled());
        // The first segment is noted by hand, as the loop notes a segment only when progress falls
        // back.
        note(indexOf(position.from()) + "-" + indexOf(position.to()));
        float lastFactor = position.progress();
        bool fading = false;
        bool trailOffWhileFading = true;
        // 120 frames are 2 s, against 0.1 s set for each tween, so the text may run on past the
        // listed rounds; only its beginning is compared below.
        for (int frame = 0; frame < 120; ++frame) {
            engine.RunFrame();
            // Notes the fade on its first frame only; `fading` still holds the previous frame's
            // state here.
            if (alpha.IsEnabled() && !fading)
                note("fade");
            fading = alpha.IsEnabled();
            // Gathered over every fading frame, so a single frame with the trail on fails the
            // case.
            if (fading)
                trailOffWhileFading = trailOffWhileFading && !trail.emissionEnabled();
            // Progress rises along a segment, so a drop since the last frame means the tween was
            // started again, and its ends now name the new segment.
            if (position.progress() < lastFactor)
                note(indexOf(position.from()) + "-" + indexOf(position.to()));
            lastFactor = position.progress();
        }
        EXPECT_EQ(seen.substr(0, std::string(c.expected).size()), c.expected) << seen;
        EXPECT_TRUE(trailOffWhileFading) << "no trail while the hint fades";
        // Stops this case's hint, which would otherwise go on looping in the shared world during
        // the next case.
        hint.SetActive(false);
    }
}

}  // namespace
}  // namespace Project_Karvold::UI::testing
