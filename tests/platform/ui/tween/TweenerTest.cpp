/*
 * Plays position tweeners through engine frames and checks the value, the progress, the enabled
 * flag and what listeners hear. A frame moves the progress by frame time over duration, towards 1
 * going forward and towards 0 in reverse. On arrival the tweener puts the exact end value in
 * place, reports a finished update, disables itself and then raises onFinished. Listeners hold
 * references to locals of the test, so they have to be added before the frames they should see,
 * and no update may reach them once those locals are gone.
 */
#include "platform/ui/tween/Tweener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/ui/tween/PositionTweener.h"
#include "tests/platform/ui/tween/TweenTestSupport.h"

namespace toolkit::testing {
namespace {

using engine::Vector3;

// Ends whose difference is not exact in floating point, so that only an exact landing passes.
constexpr Vector3 kFrom{0.1f, 0.2f, 0.3f};
constexpr Vector3 kTo{0.7f, -1.3f, 2.9f};

class TweenerTest : public TweenTest {
protected:
    // Puts a tweener on the shared widget. It is enabled from the start, so frames move it forward
    // even before Play is called.
    PositionTweener& MakeTween(float duration) {
        auto& tween = widget.AddComponent<PositionTweener>();
        tween.SetFrom(kFrom);
        tween.SetTo(kTo);
        tween.SetDuration(duration);
        return tween;
    }
};

TEST_F(TweenerTest, APlayLandsExactlyOnItsEndReportsEveryUpdateAndFinishesOnce) {
    PositionTweener& tween = MakeTween(0.5f);
    // The recorder's listeners hold its address, so it must stay in place and alive while the
    // tweener can still report.
    TweenRecorder recorder(tween);
    std::vector<Vector3> valueAtReport;
    // Adds one entry per update, as the recorder does, so the same index in both lists means the
    // same update.
    tween.onUpdate.Add([&](float, bool) { valueAtReport.push_back(tween.value()); });
    Vector3 valueAtFinish;
    tween.onFinished.Add([&] { valueAtFinish = tween.value(); });
    tween.Play(engine::TweenDirection::Forward);

    engine.RunFrames(45);  // 0.75 s: well past the end

    EXPECT_EQ(tween.value(), kTo);
    EXPECT_EQ(valueAtFinish, kTo) << "the final value is in place before onFinished";
    EXPECT_EQ(tween.progress(), 1);
    EXPECT_EQ(recorder.finishes, 1);
    // The tweener is already disabled when onFinished runs. A listener that calls Play from there
    // enables it again, and nothing afterwards undoes that.
    EXPECT_FALSE(recorder.enabledAtFinish);
    EXPECT_FALSE(tween.IsEnabled());

    // Half a second at 60 frames a second, give or take the rounding of the last step.
    const auto& reports = recorder.reports;
    // A step is (1/60) / 0.5 = 1/30. Thirty steps reach 1, or stop a rounding error short of it
    // and need one more.
    ASSERT_GE(reports.size(), 30u);
    ASSERT_LE(reports.size(), 31u);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE("update " + std::to_string(i));
        const bool last = i + 1 == reports.size();
        EXPECT_EQ(reports[i].finished, last);
        if (i > 0) {
            EXPECT_GT(reports[i].factor, reports[i - 1].factor);
        }
        // Each report comes after its step was applied.
        EXPECT_NEAR(valueAtReport[i].y, kFrom.y + (kTo.y - kFrom.y) * reports[i].factor, 1e-5f);
    }
    EXPECT_EQ(reports.back().factor, 1);
}

TEST_F(TweenerTest, EachUpdateAdvancesByTheFrameTimeOverTheDuration) {
    PositionTweener& tween = MakeTween(2.0f);
    TweenRecorder recorder(tween);
    tween.Play(engine::TweenDirection::Forward);

    engine.RunFrames(12);

    ASSERT_EQ(recorder.reports.size(), 12u);
    // Twelve frames are 0.2 s, a tenth of the two seconds, so the expected progress is 0.1.
    EXPECT_NEAR(tween.progress(), 12 * kFrame / 2, 1e-5f);
    EXPECT_TRUE(tween.IsEnabled());
    EXPECT_EQ(recorder.finishes, 0);
}

TEST_F(TweenerTest, ANonPositiveDurationFinishesAtTheFirstUpdate) {
    for (const float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE("duration " + std::to_string(duration));
        engine::SceneObject& object = world.CreateSceneObject("instant");
        auto& tween = object.AddComponent<PositionTweener>();
        tween.SetTo(kTo);
        tween.SetDuration(duration);
        // The recorder ends with each pass while its tweener stays in the world. The tweener has
        // disabled itself by then, which keeps the next pass's frames from reporting to a recorder
        // that is gone.
        TweenRecorder recorder(tween);
        tween.Play(engine::TweenDirection::Forward);

        engine.RunFrames(3);

        EXPECT_EQ(tween.value(), kTo);
        // Three frames but one report: the first update already finishes and disables the tweener.
        ASSERT_EQ(recorder.reports.size(), 1u);
        EXPECT_TRUE(recorder.reports[0].finished);
        EXPECT_EQ(recorder.finishes, 1);
    }
}

TEST_F(TweenerTest, PlayingInReverseGoesBackToTheStartFromWhereverItIs) {
    PositionTweener& tween = MakeTween(0.5f);
    TweenRecorder recorder(tween);
    tween.Play(engine::TweenDirection::Forward);
    engine.RunFrames(45);
    ASSERT_EQ(tween.value(), kTo);
    const std::size_t forwardReports = recorder.reports.size();

    tween.Play(engine::TweenDirection::Reverse);
    EXPECT_TRUE(tween.IsEnabled()) << "playing enables";
    engine.RunFrames(45);

    EXPECT_EQ(tween.value(), kFrom);
    EXPECT_EQ(tween.progress(), 0);
    EXPECT_EQ(recorder.finishes, 2);
    EXPECT_FALSE(tween.IsEnabled());
    ASSERT_GT(recorder.reports.size(), forwardReports + 1);
    // Starts at the second report of the way back, so both sides of each comparison belong to the
    // reverse run. The assertion above makes sure there is at least one such pair.
    for (std::size_t i = forwardReports + 1; i < recorder.reports.size(); ++i) {
        EXPECT_LT(recorder.reports[i].factor, recorder.reports[i - 1].factor);
    }

    // Turned half way: only the half already covered is run back.
    tween.Play(engine::TweenDirection::Forward);
    // Fifteen steps of 1/30 bring the progress to about 0.5. The way back needs about fifteen
    // more, so 17 frames are enough, while a full run of about thirty would not fit. Turning round
    // adds no finish of its own.
    engine.RunFrames(15);
    tween.Play(engine::TweenDirection::Reverse);
    engine.RunFrames(17);
    EXPECT_EQ(tween.value(), kFrom);
    EXPECT_EQ(recorder.finishes, 3);
}

TEST_F(TweenerTest, ResetToBeginningPutsTheStartValueBackAtOnce) {
    PositionTweener& tween = MakeTween(0.5f);
    TweenRecorder recorder(tween);
    tween.Play(engine::TweenDirection::Forward);
    engine.RunFrames(45);

    // A finished tweener shows its start again and stays put until played.
    tween.Rewind();
    EXPECT_EQ(tween.value(), kFrom);
    EXPECT_EQ(tween.progress(), 0);
    // Counted after Rewind, so the comparison covers just the five frames that follow: Rewind does
    // not enable a finished tweener.
    const std::size_t reports = recorder.reports.size();
    engine.RunFrames(5);
    EXPECT_EQ(tween.value(), kFrom);
    EXPECT_EQ(recorder.reports.size(), reports);

    // A running one starts over from the start and keeps going.
    tween.Play(engine::TweenDirection::Forward);
    engine.RunFrames(10);
    tween.Rewind();
    EXPECT_EQ(tween.value(), kFrom);
    engine.RunFrame();
    // One step of 1/30 from zero. Without the rewind the progress would be about 11/30 here.
    EXPECT_NEAR(tween.progress(), kFrame / 0.5f, 1e-5f);

    // Whichever way it was going: the start is always the from value.
    tween.Play(engine::TweenDirection::Reverse);
    engine.RunFrame();
    tween.Rewind();
    EXPECT_EQ(tween.value(), kFrom);
}

TEST_F(TweenerTest, PlayingAgainAfterFinishingWorks) {
    PositionTweener& tween = MakeTween(0.5f);
    TweenRecorder recorder(tween);
    tween.Play(engine::TweenDirection::Forward);
    engine.RunFrames(45);

    // Already at the end: the next update finishes again.
    tween.Play(engine::TweenDirection::Forward);
    // Play keeps the progress where it is, at 1, so a single update is enough to arrive again.
    engine.RunFrame();
    EXPECT_EQ(recorder.finishes, 2);
    EXPECT_TRUE(recorder.reports.back().finished);
    EXPECT_FALSE(tween.IsEnabled());

    // From the beginning, the whole way again.
    tween.Rewind();
    tween.Play(engine::TweenDirection::Forward);
    // Counts only the reports of the new run. Without the Rewind above there would be one instead
    // of at least thirty.
    const std::size_t before = recorder.reports.size();
    engine.RunFrames(45);
    EXPECT_EQ(tween.value(), kTo);
    EXPECT_EQ(recorder.finishes, 3);
    EXPECT_GE(recorder.reports.size() - before, 30u);
}

TEST_F(TweenerTest, AFinishedListenerCanPlayTheTweenerBack) {
    PositionTweener& tween = MakeTween(0.5f);
    int finishes = 0;
    tween.onFinished.Add([&] {
        // Turns back on the first finish only. Without this condition the reverse run's own finish
        // would call Play again, and the tweener would not be left disabled.
        if (++finishes == 1) {
            tween.Play(engine::TweenDirection::Reverse);
        }
    });
    tween.Play(engine::TweenDirection::Forward);

    // About thirty frames out and thirty back, with the rest to show that it stays at the start.
    engine.RunFrames(90);

    EXPECT_EQ(finishes, 2);
    EXPECT_EQ(tween.value(), kFrom);
    EXPECT_FALSE(tween.IsEnabled());
}

TEST_F(TweenerTest, DisablingPausesAndEnablingRunsOnTheWayItLastWent) {
    PositionTweener& tween = MakeTween(0.5f);
    TweenRecorder recorder(tween);
    engine.RunFrames(6);
    EXPECT_GT(tween.progress(), 0) << "an enabled tweener runs forward without being played";

    tween.SetEnabled(false);
    const float paused = tween.progress();
    const std::size_t reports = recorder.reports.size();
    engine.RunFrames(10);
    // Exact equality is meant: a paused tweener's progress is not touched at all.
    EXPECT_EQ(tween.progress(), paused);
    EXPECT_EQ(recorder.reports.size(), reports);

    tween.Play(engine::TweenDirection::Reverse);
    // Six frames forward gave about 0.2, and two back leave about 0.13, so the tweener is still
    // under way when it is disabled.
    engine.RunFrames(2);
    tween.SetEnabled(false);
    tween.SetEnabled(true);
    // Going on in reverse takes about four more frames. Had enabling turned it forward, ten frames
    // would bring it to about 0.47, with no finish.
    engine.RunFrames(10);
    EXPECT_EQ(tween.value(), kFrom);
    EXPECT_EQ(recorder.finishes, 1);

    // Enabled again at the start it ran back to: it finishes there again.
    tween.SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(tween.value(), kFrom);
    EXPECT_EQ(recorder.finishes, 2);
    EXPECT_FALSE(tween.IsEnabled());
}

// One pairing of easing method and curve, with the blend expected from the two together.
struct MethodCase {
    const char* name;
    TweenMethod method;
    engine::Curve curve;
    std::function<float(float)> blend;  // of the factor
};

TEST_F(TweenerTest, TheMethodEasesTheFactorAndTheCurveShapesTheResult) {
    const MethodCase cases[] = {
        {"linear", TweenMethod::Linear, engine::Curve::Linear(0, 0, 1, 1), [](float f) { return f; }},
        {"ease in", TweenMethod::EaseIn, engine::Curve::Linear(0, 0, 1, 1), [](float f) { return f * f; }},
        {"ease out", TweenMethod::EaseOut, engine::Curve::Linear(0, 0, 1, 1),
         [](float f) { return 1 - (1 - f) * (1 - f); }},
        {"ease in and out", TweenMethod::EaseInOut, engine::Curve::Linear(0, 0, 1, 1),
         [](float f) { return f * f * (3 - 2 * f); }},
        {"curve only", TweenMethod::Linear, engine::Curve::Linear(0, 0, 1, 2), [](float f) { return 2 * f; }},
        {"ease in, then the curve", TweenMethod::EaseIn, engine::Curve::Linear(0, 0, 1, 2),
         [](float f) { return 2 * f * f; }},
    };
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& object = world.CreateSceneObject(c.name);
        auto& tween = object.AddComponent<PositionTweener>();
        // The from value stays at its default of zero and x ends at 1, so x is the blend itself.
        tween.SetTo({1, 0, 0});
        tween.SetMethod(c.method);
        tween.curve = c.curve;
        tween.Play(engine::TweenDirection::Forward);

        // At the default duration of one second, 20 frames give a factor of 1/3. Ease in then
        // gives 1/9, ease out 5/9, and ease in and out 7/27. The last case tells the order: easing
        // first and then doubling gives 2/9, while doubling first would give 4/9.
        engine.RunFrames(20);

        const float factor = tween.progress();
        ASSERT_NEAR(factor, 20 * kFrame, 1e-5f);
        EXPECT_NEAR(tween.value().x, c.blend(factor), 1e-5f);
    }
}

TEST_F(TweenerTest, AFaultyListenerIsLoggedAndTheOthersStillHear) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(text);
    });
    // With a zero duration one update raises both events, so each faulty listener throws once.
    PositionTweener& tween = MakeTween(0.0f);
    tween.onUpdate.Add([](float, bool) { throw engine::NullReferenceError("no label"); });
    tween.onFinished.Add([] { throw engine::InvalidOperationError("form closed"); });
    // Added after the throwing listeners, so it hears something only if the tweener carries on
    // past an exception.
    TweenRecorder recorder(tween);
    tween.Play(engine::TweenDirection::Forward);

    engine.RunFrames(2);
    // The sink refers to the local errors list and must be taken out before that list goes away.
    engine::Log::SetSink({});

    EXPECT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.finishes, 1);
    EXPECT_FALSE(tween.IsEnabled());
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "PositionTweener.onUpdate on 'widget': NullReference: no label",
                          "PositionTweener.onFinished on 'widget': InvalidOperation: form closed",
                      }));
}

}  // namespace
}  // namespace toolkit::testing
