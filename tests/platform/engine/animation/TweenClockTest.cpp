/*
 * Steps a TweenClock by hand and checks its factor, which runs between 0 and 1, and the return
 * value that reports the finish. The table plays whole runs in both directions; the single tests
 * cover standing still, turning back, rewinding and the curve. In each of them Play has to come
 * before Advance can move the factor. Amount is the curve read at the current factor, so it
 * changes when either of them does.
 */
#include "platform/engine/animation/TweenClock.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// What one Advance must leave behind: the new factor, and whether that very call reported the
// finish.
struct Tick {
    float factor;
    bool finished;
};

struct TweenRun {
    const char* name;
    KARVOLD_CASE_PRINTS_NAME(TweenRun)
    float duration;
    float startFactor;
    bool forward;
    float dt;
    std::vector<Tick> ticks;  // after each advance
};

class TweenClockRuns : public testing::TestWithParam<TweenRun> {};

// Most rows end with one advance too many, which must return false: the finish is reported by the
// call that reaches the end and not again.
TEST_P(TweenClockRuns, ReachesTheEndAndFinishesOnce) {
    const TweenRun& run = GetParam();
    TweenClock clock(run.duration);
    clock.SetFactor(run.startFactor);
    clock.Play(run.forward);
    EXPECT_EQ(clock.Direction(), run.forward ? TweenDirection::Forward : TweenDirection::Reverse);
    for (std::size_t i = 0; i < run.ticks.size(); ++i) {
        EXPECT_EQ(clock.Advance(run.dt), run.ticks[i].finished) << run.name << ", advance " << i;
        EXPECT_FLOAT_EQ(clock.Factor(), run.ticks[i].factor) << run.name << ", advance " << i;
    }
    EXPECT_FALSE(clock.IsRunning()) << run.name;
}

// One advance moves the factor by dt / duration: in "reverse" that is 0.5 / 2 = 0.25 down from 1.
// Steps past the end are cut, so 0.75 + 0.75 gives 1. A duration of 0 goes straight to the end,
// even with dt 0, and a run that starts at its end still reports one finish.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenClockRuns,
    testing::Values(
        TweenRun{"forward", 1, 0, true, 0.25f, {{0.25f, false}, {0.5f, false}, {0.75f, false}, {1, true}, {1, false}}},
        TweenRun{"reverse", 2, 1, false, 0.5f, {{0.75f, false}, {0.5f, false}, {0.25f, false}, {0, true}, {0, false}}},
        TweenRun{"overshoot clamps", 1, 0, true, 0.75f, {{0.75f, false}, {1, true}, {1, false}}},
        TweenRun{"from the middle", 1, 0.5f, false, 0.25f, {{0.25f, false}, {0, true}}},
        TweenRun{"already at the end", 1, 1, true, 0.1f, {{1, true}, {1, false}}},
        TweenRun{"zero duration", 0, 0, true, 0, {{1, true}, {1, false}}},
        TweenRun{"zero duration in reverse", 0, 1, false, 0.02f, {{0, true}}}),
    karvold::testing::CaseName{});

TEST(TweenClock, StandsStillUntilPlayed) {
    TweenClock clock(1);
    EXPECT_FALSE(clock.IsRunning());
    EXPECT_FALSE(clock.Advance(0.5f));
    EXPECT_EQ(clock.Factor(), 0.0f);
    clock.Play(engine::TweenDirection::Forward);
    // A negative step moves nothing and does not finish the run, even though the factor already
    // stands at 0.
    EXPECT_FALSE(clock.Advance(-1.0f));
    EXPECT_EQ(clock.Factor(), 0.0f);
    EXPECT_TRUE(clock.IsRunning());
}

TEST(TweenClock, TurningBackMidwayFinishesAtTheStart) {
    TweenClock clock(1);
    clock.Play(engine::TweenDirection::Forward);
    clock.Advance(0.5f);
    // Only the direction changes; the factor goes on from 0.5, so two steps of 0.25 bring it back
    // to 0.
    clock.Play(engine::TweenDirection::Reverse);
    EXPECT_FALSE(clock.Advance(0.25f));
    EXPECT_FLOAT_EQ(clock.Factor(), 0.25f);
    EXPECT_TRUE(clock.Advance(0.25f));
    EXPECT_EQ(clock.Factor(), 0.0f);
}

TEST(TweenClock, ResetGoesToTheStartValueInEitherDirection) {
    TweenClock clock(1);
    clock.Play(engine::TweenDirection::Reverse);
    clock.SetFactor(0.6f);
    // Rewind goes to 0 even while the direction is Reverse, where 0 is the end of the run and not
    // its beginning.
    clock.Rewind();
    EXPECT_EQ(clock.Factor(), 0.0f);
    clock.SetFactor(1);
    clock.Rewind();
    clock.Play(engine::TweenDirection::Forward);
    EXPECT_FALSE(clock.Advance(0.5f));
    EXPECT_FLOAT_EQ(clock.Factor(), 0.5f);
}

TEST(TweenClock, CurveMapsFactorToAmount) {
    TweenClock clock(1, Curve::EaseInOut(0, 0, 1, 1));
    clock.Play(engine::TweenDirection::Forward);
    clock.Advance(0.25f);
    EXPECT_NEAR(clock.Amount(), 0.15625f, 1e-6f);
    clock.Advance(0.25f);
    EXPECT_NEAR(clock.Amount(), 0.5f, 1e-6f);

    TweenClock linear(2);
    linear.Play(engine::TweenDirection::Forward);
    linear.Advance(0.5f);
    // Without a curve of its own the amount equals the factor, 0.5 / 2 = 0.25.
    EXPECT_FLOAT_EQ(linear.Amount(), 0.25f);
    // The new curve applies at once, without another advance: 1 - 0.25 = 0.75.
    linear.SetCurve(Curve::Linear(0, 1, 1, 0));
    EXPECT_FLOAT_EQ(linear.Amount(), 0.75f);
}

}  // namespace
}  // namespace engine
