/*
 * Checks how coroutine routines started on a component are scheduled by a headless engine. The
 * test component leaves traces, text marks stamped with the frame number and a tick counter, and
 * the tests compare them after running an exact number of frames. A routine runs up to its first
 * wait inside StartRoutine, then goes on as frames are run, until it ends, is stopped or its
 * object is deactivated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"

namespace engine {
namespace {

class Waiter : public Component {
public:
    // The text is taken by value so that the coroutine frame owns it while suspended; a reference
    // could dangle after StartRoutine's full expression ends.
    Routine WaitThenMark(float seconds, std::string mark) {
        marks.push_back(mark + ":begin");
        co_await WaitSeconds{seconds};
        marks.push_back(mark + ":after " + std::to_string(Engine::Current().frameCount()));
    }
    Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await WaitNextFrame{};
        }
    }
    Routine AtEndOfFrame() {
        co_await WaitFrameEnd{};
        marks.push_back("end of frame " + std::to_string(Engine::Current().frameCount()));
    }
    std::vector<std::string> marks;
    int ticks = 0;
};

struct RoutineTest : ::testing::Test {
    Engine engine;  // 60 frames per second headless
    // Initialised from engine, so it must stay declared after it.
    Waiter& waiter = engine.world().CreateSceneObject("w").AddComponent<Waiter>();
};

TEST_F(RoutineTest, WaitsGameSecondsAndRunsToTheFirstWaitAtOnce) {
    waiter.StartRoutine(waiter.WaitThenMark(0.5f, "a"));
    EXPECT_EQ(waiter.marks, std::vector<std::string>{"a:begin"});
    engine.RunFrames(29);
    EXPECT_EQ(waiter.marks.size(), 1u);
    engine.RunFrame();  // frame 30 reaches 0.5 s
    EXPECT_EQ(waiter.marks.back(), "a:after 30");
}

TEST_F(RoutineTest, EndOfFrameAndNextFrame) {
    waiter.StartRoutine(waiter.AtEndOfFrame());
    waiter.StartRoutine(waiter.EveryFrame());
    EXPECT_EQ(waiter.ticks, 1);
    engine.RunFrames(3);
    // One tick comes from the start itself and three from the frames: 1 + 3 = 4.
    EXPECT_EQ(waiter.ticks, 4);
    EXPECT_EQ(waiter.marks, std::vector<std::string>{"end of frame 1"});
}

TEST_F(RoutineTest, StoppedOneByOneAllAtOnceAndOnDeactivation) {
    RoutineHandle first = waiter.StartRoutine(waiter.WaitThenMark(0.1f, "first"));
    waiter.StartRoutine(waiter.WaitThenMark(0.1f, "second"));
    waiter.StopRoutine(first);
    engine.RunFrames(10);
    // 0.1 s at 60 frames per second is 6 frames. The extra parentheses keep the macro from
    // splitting the braced list at its commas.
    EXPECT_EQ(waiter.marks, (std::vector<std::string>{"first:begin", "second:begin", "second:after 6"}));

    waiter.StartRoutine(waiter.EveryFrame());
    waiter.StartRoutine(waiter.WaitThenMark(0.1f, "third"));
    waiter.StopAllRoutines();
    engine.RunFrames(10);
    EXPECT_EQ(waiter.ticks, 1);
    EXPECT_EQ(waiter.marks.back(), "third:begin");

    waiter.StartRoutine(waiter.EveryFrame());
    waiter.sceneObject().SetActive(false);
    waiter.sceneObject().SetActive(true);
    engine.RunFrames(5);
    // The restart added one tick to the earlier 1; reactivating the object does not resume the
    // routine.
    EXPECT_EQ(waiter.ticks, 2) << "deactivating the object stops its routines";
    EXPECT_EQ(engine.world().routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFails) {
    waiter.sceneObject().SetActive(false);
    EXPECT_THROW(waiter.StartRoutine(waiter.EveryFrame()), InvalidOperationError);
}

}  // namespace
}  // namespace engine
