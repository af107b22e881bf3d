/*
 * Drives a clip player through updates and checks its state, its clip time and the events it
 * sends. The caller sets parameters and speed, and Advance then takes at most one ready
 * transition, moves the clip time by the step times both speeds, and sends the events passed on
 * the way. Transitions are tested before the time moves, so a state entered in an update already
 * plays for that whole step, while a clip that has just finished is left one update later. The
 * tests also fix what happens when an event handler throws, resets the player or calls back into
 * Advance.
 */
#include "platform/engine/animation/ClipPlayerRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Errors.h"
#include "tests/support/CaseNames.h"

namespace engine {
namespace {

const std::filesystem::path kSwordsman =
    std::filesystem::path(KARVOLD_SOURCE_DIR) / "tests/platform/engine/animation/content/Swordsman.controller.json";

// Parses a document written in the test and shares the result as const, the form in which the
// player takes its controller.
std::shared_ptr<const AnimationControllerAsset> Controller(const std::string& json) {
    return std::make_shared<const AnimationControllerAsset>(AnimationControllerAsset::Parse(json, "test.controller"));
}

// Loads the content file, overrides one state's speed and parses it again. Index 2 has to be the
// Attack state, so reordering the states in the file would apply the speed to another one.
std::shared_ptr<const AnimationControllerAsset> Swordsman(float attackStateSpeed = 1) {
    nlohmann::json document = nlohmann::json::parse(std::ifstream(kSwordsman));
    document["states"][2]["speed"] = attackStateSpeed;
    return Controller(document.dump());
}

// Records the events an animator sends, in order.
struct Recorder {
    std::vector<std::string> names;
    // The returned function holds a pointer to this recorder, which therefore must outlive the
    // Advance call it is passed to.
    ClipPlayerRuntime::EventSink Sink() {
        return [this](const std::string& name) { names.push_back(name); };
    }
};

// What the unit's animation component sets for each unit state.
void Idle(ClipPlayerRuntime& a) {
    a.SetSpeed(1);
    a.SetBool("Attack", false);
    a.SetBool("Idle", true);
}
void Walk(ClipPlayerRuntime& a) {
    a.SetSpeed(1);
    a.SetBool("Attack", false);
    a.SetBool("Idle", false);
}
// Leaves the Idle parameter as it was; a fight started from idle runs with both booleans true.
void Fight(ClipPlayerRuntime& a) {
    a.SetSpeed(1.5f);
    a.SetBool("Attack", true);
}
void Death(ClipPlayerRuntime& a) {
    a.SetSpeed(1);
    a.SetBool("Attack", false);
    // A trigger stays set until a transition uses it or it is reset, so unlike the booleans it
    // needs no clearing afterwards.
    a.SetTrigger("Death");
}

// One row of the timing table. The two speeds multiply: with clip length 1 and the blow at 0.5,
// the first blow is due at 0.5 / (controllerSpeed * stateSpeed) and the period is 1 /
// (controllerSpeed * stateSpeed). Both speeds at 2 give 0.125 and 0.25, so 5 s hold 20 blows.
struct EventTiming {
    const char* name;
    KARVOLD_CASE_PRINTS_NAME(EventTiming)
    float controllerSpeed;
    float stateSpeed;
    float dt;
    int frames;
    int count;
    double first;   // game time of the first blow
    double period;  // game time between blows
};

class AttackEventTiming : public testing::TestWithParam<EventTiming> {};

// The attack clip lasts 1 s and strikes at 0.5 s, so blows come at first + i * period of game time.
TEST_P(AttackEventTiming, FiresOncePerLoopScaledBySpeed) {
    const EventTiming& c = GetParam();
    ClipPlayerRuntime animator(Swordsman(c.stateSpeed));
    // Set before the first update, so that update enters Attack and already plays the clip; no
    // frame is lost before the first blow.
    animator.SetBool("Attack", true);
    animator.SetSpeed(c.controllerSpeed);

    std::vector<double> times;
    for (int frame = 0; frame < c.frames; ++frame) {
        // The time at the end of this frame. It is multiplied out in double instead of summed, so
        // that rounding does not build up over 500 frames.
        const double now = (frame + 1) * static_cast<double>(c.dt);
        animator.Advance(c.dt, [&](const std::string& name) {
            EXPECT_EQ(name, "Attack");
            times.push_back(now);
        });
    }
    EXPECT_EQ(animator.CurrentState().name, "Attack");
    // The count is asserted first, since with a missing or extra blow the due times below would no
    // longer line up.
    ASSERT_EQ(static_cast<int>(times.size()), c.count) << c.name;
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Each blow is reported by the update whose frame contains its moment.
        const double due = c.first + static_cast<double>(i) * c.period;
        // Together the two checks put the due time between the start and the end of the reporting
        // frame, with 1e-4 of slack for float rounding. A blow due at 0.25 with 0.02 s frames is
        // reported by frame 13, which runs from 0.24 to 0.26.
        EXPECT_GE(times[i], due - 1e-4) << c.name << ", blow " << i;
        EXPECT_LT(times[i] - c.dt, due + 1e-4) << c.name << ", blow " << i;
    }
}

// The same 10 s are cut into steps of 0.02 s, 1/30 s and one single step, and the number of blows
// must not depend on it. In the last two rows the state is still entered, but a negative speed or
// step neither runs the clip backwards nor sends events.
INSTANTIATE_TEST_SUITE_P(Table, AttackEventTiming,
                         testing::Values(EventTiming{"speed 1 over 10 s", 1, 1, 0.02f, 500, 10, 0.5, 1.0},
                                         EventTiming{"speed 2 over 10 s", 2, 1, 0.02f, 500, 20, 0.25, 0.5},
                                         EventTiming{"state speed 2 over 10 s", 1, 2, 0.02f, 500, 20, 0.25, 0.5},
                                         EventTiming{"both speeds 2 over 5 s", 2, 2, 0.02f, 250, 20, 0.125, 0.25},
                                         EventTiming{"half speed over 10 s", 0.5f, 1, 0.02f, 500, 5, 1.0, 2.0},
                                         EventTiming{"30 frames a second", 1, 1, 1.0f / 30, 300, 10, 0.5, 1.0},
                                         EventTiming{"one step of 10 s", 1, 1, 10.0f, 1, 10, 0.5, 1.0},
                                         EventTiming{"one step of 10 s at speed 2", 2, 1, 10.0f, 1, 20, 0.25, 0.5},
                                         EventTiming{"negative speed holds still", -1, 1, 0.02f, 500, 0, 0, 0},
                                         EventTiming{"negative step holds still", 1, 1, -0.5f, 20, 0, 0, 0}),
                         karvold::testing::CaseName{});

TEST(ClipPlayerRuntime, StartsInTheDefaultStateWithDefaults) {
    const ClipPlayerRuntime animator(Swordsman());
    EXPECT_EQ(animator.CurrentState().name, "Idle");
    EXPECT_TRUE(animator.GetBool("Idle"));
    EXPECT_FALSE(animator.GetBool("Attack"));
    EXPECT_FALSE(animator.IsTriggerSet("Death"));
    EXPECT_EQ(animator.Speed(), 1.0f);
    // Time is measured in clip lengths, so 0 is the start of the clip and 1 its end.
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);
}

TEST(ClipPlayerRuntime, FollowsTheUnitStates) {
    struct Step {
        void (*action)(ClipPlayerRuntime&);
        const char* state;
    };
    // One player runs through the whole list, so each row starts from the state the row before it
    // left. The last row asks for Idle after Death and stays in Death, as no transition leads out
    // of it.
    const Step steps[] = {
        {Walk, "Walk"}, {Fight, "Attack"}, {Idle, "Idle"}, {Idle, "Idle"},   {Fight, "Attack"},
        {Walk, "Walk"}, {Idle, "Idle"},    {Walk, "Walk"}, {Death, "Death"}, {Idle, "Death"},
    };
    ClipPlayerRuntime animator(Swordsman());
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].action(animator);
        // An empty function is passed as the sink, which makes the player run without reporting
        // events.
        animator.Advance(0.1f, {});
        EXPECT_EQ(animator.CurrentState().name, steps[i].state) << "step " << i;
    }
    EXPECT_FALSE(animator.IsTriggerSet("Death"));
}

TEST(ClipPlayerRuntime, FightWhileIdleKeepsIdleAndAttacks) {
    ClipPlayerRuntime animator(Swordsman());
    Idle(animator);
    Fight(animator);
    animator.Advance(0.1f, {});
    EXPECT_EQ(animator.CurrentState().name, "Attack");
    // The boolean is still true although the state has changed: the parameters are inputs, and a
    // transition does not write to booleans.
    EXPECT_TRUE(animator.GetBool("Idle"));
    EXPECT_EQ(animator.Speed(), 1.5f);
}

TEST(ClipPlayerRuntime, AnyStateComesFirstAndDeathPlaysOnce) {
    ClipPlayerRuntime animator(Swordsman());
    // Both the way to Attack and the way to Death are ready before the first update; the one from
    // any state must win.
    animator.SetBool("Attack", true);
    animator.SetTrigger("Death");
    animator.Advance(0.5f, {});
    EXPECT_EQ(animator.CurrentState().name, "Death");
    EXPECT_FALSE(animator.IsTriggerSet("Death"));
    for (int i = 0; i < 10; ++i) {
        animator.Advance(0.5f, {});
    }
    EXPECT_EQ(animator.CurrentState().name, "Death");
    // The clip does not loop, so 5.5 s of play hold it at its end instead of counting on.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);
}

// Hit is entered from any state by its trigger and left after one full pass of its 0.5 s clip,
// which makes the moments of entry and exit easy to tell apart.
constexpr const char* kHitController = R"({
    "parameters": [{"name": "Hit", "type": "Trigger"}],
    "states": [{"name": "Idle", "clip": {"length": 1, "loop": true}}, {"name": "Hit", "clip": {"length": 0.5}}],
    "transitions": [
        {"from": "AnyState", "to": "Hit", "conditions": [{"parameter": "Hit", "mode": "If"}]},
        {"from": "Hit", "to": "Idle", "exitTime": 1}
    ]
})";

TEST(ClipPlayerRuntime, TriggerIsConsumedByTheTransitionItFires) {
    ClipPlayerRuntime animator(Controller(kHitController));
    animator.SetTrigger("Hit");
    animator.Advance(0.1f, {});
    EXPECT_EQ(animator.CurrentState().name, "Hit");
    EXPECT_FALSE(animator.IsTriggerSet("Hit"));

    // 0.1 + 0.4 s bring the 0.5 s clip exactly to its end. The exit was tested before the time
    // moved, so the state is still Hit and the next update leaves it.
    animator.Advance(0.4f, {});
    EXPECT_EQ(animator.CurrentState().name, "Hit");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);
    animator.Advance(0.1f, {});
    EXPECT_EQ(animator.CurrentState().name, "Idle");
    // Repeated to show that the used trigger does not start Hit a second time.
    for (int i = 0; i < 5; ++i) {
        animator.Advance(0.1f, {});
        EXPECT_EQ(animator.CurrentState().name, "Idle");
    }
}

TEST(ClipPlayerRuntime, TriggerThatNoTransitionTakesStaysSet) {
    ClipPlayerRuntime animator(Controller(kHitController));
    animator.SetTrigger("Hit");
    animator.Advance(0.1f, {});
    animator.SetTrigger("Hit");  // already in Hit: waits
    // The transition from any state does not re-enter the state it leads to, so the trigger stays
    // set while the clip plays out.
    animator.Advance(1.0f, {});
    EXPECT_EQ(animator.CurrentState().name, "Hit");
    EXPECT_TRUE(animator.IsTriggerSet("Hit"));
    // The exit to Idle uses up this update's one transition; the waiting trigger brings Hit back
    // in the next one.
    animator.Advance(0.1f, {});
    EXPECT_EQ(animator.CurrentState().name, "Idle");
    animator.Advance(0.1f, {});
    EXPECT_EQ(animator.CurrentState().name, "Hit");
    EXPECT_FALSE(animator.IsTriggerSet("Hit"));

    // Finishes the second Hit, and the following update returns to Idle, so that the set and reset
    // below start from a clean state.
    animator.Advance(1.0f, {});
    animator.Advance(0.1f, {});
    animator.SetTrigger("Hit");
    animator.ResetTrigger("Hit");
    animator.Advance(0.1f, {});
    EXPECT_EQ(animator.CurrentState().name, "Idle");
}

TEST(ClipPlayerRuntime, AtMostOneTransitionPerUpdate) {
    // These transitions have neither conditions nor an exit time, so they are ready at once.
    // Without the limit, the first update would run straight from A through B to C.
    ClipPlayerRuntime animator(Controller(R"({
        "states": [{"name": "A", "clip": {"length": 1}}, {"name": "B", "clip": {"length": 1}},
                   {"name": "C", "clip": {"length": 1}}],
        "transitions": [{"from": "A", "to": "B"}, {"from": "B", "to": "C"}]
    })"));
    animator.Advance(0.25f, {});
    EXPECT_EQ(animator.CurrentState().name, "B");
    // B was entered in this update and received the full step of 0.25 s.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
    animator.Advance(0.25f, {});
    EXPECT_EQ(animator.CurrentState().name, "C");
}

TEST(ClipPlayerRuntime, EventsAtTheClipsEdges) {
    ClipPlayerRuntime looping(Controller(R"({"states": [{"name": "Swing", "clip": {"length": 1, "loop": true,
        "events": [{"time": 1, "functionName": "End"}, {"time": 0, "functionName": "Opening"}]}}]})"));
    Recorder loops;
    for (int i = 0; i < 4; ++i) {
        looping.Advance(0.5f, loops.Sink());
    }
    // The first update sends Opening at 0. The second ends exactly at 1 and sends End and then the
    // Opening of the next loop; the third passes nothing, and the fourth repeats the pair at 2.
    // The end of a step belongs to that step, so an event on the border is neither lost nor sent
    // twice.
    EXPECT_EQ(loops.names, (std::vector<std::string>{"Opening", "End", "Opening", "End", "Opening"}));
    // For a looping clip the value keeps counting loops and does not wrap to 0.
    EXPECT_FLOAT_EQ(looping.NormalizedTime(), 2.0f);

    ClipPlayerRuntime once(Controller(R"({"states": [{"name": "Fall", "clip": {"length": 1.5,
        "events": [{"time": 0, "functionName": "Begin"}, {"time": 1.5, "functionName": "Land"}]}}]})"));
    Recorder fall;
    for (int i = 0; i < 5; ++i) {
        once.Advance(1.0f, fall.Sink());
    }
    // The second step would reach 2.0 but is held at the clip's end of 1.5, which sends Land. The
    // remaining steps do not move the time, so Land is not repeated.
    EXPECT_EQ(fall.names, (std::vector<std::string>{"Begin", "Land"}));
    EXPECT_FLOAT_EQ(once.NormalizedTime(), 1.0f);
}

TEST(ClipPlayerRuntime, OneLongStepSendsEventsInTimeOrder) {
    ClipPlayerRuntime animator(Controller(R"({"states": [{"name": "Swing", "clip": {"length": 1, "loop": true,
        "events": [{"time": 0.75, "functionName": "B"}, {"time": 0.25, "functionName": "A"}]}}]})"));
    Recorder recorder;
    animator.Advance(0.5f, recorder.Sink());
    animator.Advance(2.0f, recorder.Sink());
    // The first step, from 0 to 0.5, passes A at 0.25. The second, from 0.5 to 2.5, passes B at
    // 0.75, A at 1.25, B at 1.75 and A at 2.25, across two loop borders.
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"A", "B", "A", "B", "A"}));
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 2.5f);
}

TEST(ClipPlayerRuntime, ThrowingHandlerKeepsTheClipTime) {
    ClipPlayerRuntime animator(Swordsman());
    animator.SetBool("Attack", true);
    int calls = 0;
    const auto failing = [&](const std::string&) {
        ++calls;
        throw InvalidOperationError("blow failed");
    };
    EXPECT_THROW(animator.Advance(10.0f, failing), InvalidOperationError);
    // Ten blows fall into the step; the exception from the first one drops the other nine.
    EXPECT_EQ(calls, 1);
    // The clip time already stands at the end of the step when the handlers run, so a failure does
    // not make the same events due again.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 10.0f);

    Recorder recorder;
    animator.Advance(0.5f, recorder.Sink());
    // The next step runs from 10 to 10.5 and sends just the blow at 10.5, none of the dropped
    // ones.
    EXPECT_EQ(recorder.names, std::vector<std::string>{"Attack"});
}

TEST(ClipPlayerRuntime, ResetFromAHandlerDropsTheRestOfTheUpdate) {
    ClipPlayerRuntime animator(Swordsman());
    animator.SetBool("Attack", true);
    animator.SetSpeed(2);
    int calls = 0;
    animator.Advance(10.0f, [&](const std::string&) {
        ++calls;
        // Twenty blows are due at speed 2. The reset invalidates the state they belong to, so the
        // update must stop sending after the current one.
        animator.Reset();
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(animator.CurrentState().name, "Idle");
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);
    EXPECT_FALSE(animator.GetBool("Attack"));
    // Reset restores the state, the clip time and the parameters, but keeps the speed that the
    // caller set.
    EXPECT_EQ(animator.Speed(), 2.0f);
}

TEST(ClipPlayerRuntime, UpdateFromAHandlerIsRefused) {
    ClipPlayerRuntime animator(Swordsman());
    animator.SetBool("Attack", true);
    // The inner call throws inside the handler, and the exception passes out through the outer
    // Advance.
    EXPECT_THROW(animator.Advance(1.0f, [&](const std::string&) { animator.Advance(0.1f, {}); }),
                 InvalidOperationError);
    Recorder recorder;
    animator.Advance(1.0f, recorder.Sink());
    // The refusal must not outlast the failed update: this call runs normally and reports the blow
    // at 1.5.
    EXPECT_EQ(recorder.names.size(), 1u);
}

TEST(ClipPlayerRuntime, UnknownOrMismatchedParametersWarnAndAreIgnored) {
    struct Case {
        void (*call)(ClipPlayerRuntime&);
        const char* warning;
    };
    const Case cases[] = {
        {[](ClipPlayerRuntime& a) { a.SetBool("Attak", true); }, "parameter \"Attak\" does not exist"},
        {[](ClipPlayerRuntime& a) { EXPECT_FALSE(a.GetBool("Run")); }, "parameter \"Run\" does not exist"},
        {[](ClipPlayerRuntime& a) { a.SetTrigger("Attack"); }, "parameter \"Attack\" is a boolean, not a trigger"},
        {[](ClipPlayerRuntime& a) { a.SetBool("Death", true); }, "parameter \"Death\" is a trigger, not a boolean"},
        {[](ClipPlayerRuntime& a) { a.ResetTrigger("Idle"); }, "parameter \"Idle\" is a boolean, not a trigger"},
        {[](ClipPlayerRuntime& a) { a.SetTrigger("Dead"); }, "parameter \"Dead\" does not exist"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        // The second argument receives the warnings. The list is declared before the player
        // because the callback refers to it.
        ClipPlayerRuntime animator(Swordsman(), [&](std::string_view w) { warnings.emplace_back(w); });
        c.call(animator);
        ASSERT_EQ(warnings.size(), 1u) << c.warning;
        // The prefix uses the controller's own name from the document, not the source name it was
        // parsed under.
        EXPECT_EQ(warnings[0], std::string("ClipPlayer \"Swordsman\": ") + c.warning);
        animator.Advance(0.1f, {});
        // The refused call has changed no parameter, so this update finds no ready transition and
        // the player stays in its default state.
        EXPECT_EQ(animator.CurrentState().name, "Idle") << c.warning;
        EXPECT_FALSE(animator.GetBool("Attack"));
        EXPECT_TRUE(animator.GetBool("Idle"));
        EXPECT_FALSE(animator.IsTriggerSet("Death"));
        EXPECT_EQ(warnings.size(), 1u) << "a known name warned";
    }
}

TEST(ClipPlayerRuntime, NeedsAController) {
    try {
        ClipPlayerRuntime animator(nullptr);
        FAIL();
    } catch (const ArgumentNullError& e) {
        // The error carries the name of the constructor's parameter, so renaming that parameter
        // means changing this text too.
        EXPECT_EQ(e.ParamName(), "controller");
    }
}

}  // namespace
}  // namespace engine
