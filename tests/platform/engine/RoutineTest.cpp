/*
 * Checks when coroutines started on a component resume and what stops them. A routine runs inside
 * StartCoroutine up to its first wait, after which the engine resumes it during frames, and the
 * tests read its progress from the component's marks and ticks. It can be stopped by its handle,
 * together with all others of the component, or by deactivating the object, and reactivating does
 * not bring it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"

namespace engine {
namespace {

class Waiter : public Behaviour {
public:
    // The text is taken by value so that the coroutine keeps its own copy, as it resumes long
    // after the starting call has returned.
    Routine WaitThenMark(float seconds, std::string mark) {
        marks.push_back(mark + ":begin");
        co_await WaitForSeconds{seconds};
        marks.push_back(mark + ":after " + std::to_string(Engine::Current().frameCount()));
    }
    // Has no end of its own and runs until it is stopped. It ticks once on starting and once in
    // each later frame.
    Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await WaitForNextFrame{};
        }
    }
    Routine AtEndOfFrame() {
        co_await WaitForEndOfFrame{};
        marks.push_back("end of frame " + std::to_string(Engine::Current().frameCount()));
    }
    std::vector<std::string> marks;
    int ticks = 0;
};

struct RoutineTest : ::testing::Test {
    Engine engine;  // 60 frames per second headless
    Waiter& waiter = engine.world().CreateGameObject("w").AddComponent<Waiter>();
};

TEST_F(RoutineTest, WaitsGameSecondsAndRunsToTheFirstWaitAtOnce) {
    waiter.StartCoroutine(waiter.WaitThenMark(0.5f, "a"));
    EXPECT_EQ(waiter.marks, std::vector<std::string>{"a:begin"});
    // 29 frames of 1/60 s make about 0.483 s, still short of the wait.
    engine.RunFrames(29);
    EXPECT_EQ(waiter.marks.size(), 1u);
    engine.RunFrame();  // frame 30 reaches 0.5 s
    EXPECT_EQ(waiter.marks.back(), "a:after 30");
}

TEST_F(RoutineTest, EndOfFrameAndNextFrame) {
    waiter.StartCoroutine(waiter.AtEndOfFrame());
    waiter.StartCoroutine(waiter.EveryFrame());
    EXPECT_EQ(waiter.ticks, 1);
    engine.RunFrames(3);
    // One tick from the start plus one for each of the 3 frames.
    EXPECT_EQ(waiter.ticks, 4);
    EXPECT_EQ(waiter.marks, std::vector<std::string>{"end of frame 1"});
}

TEST_F(RoutineTest, StoppedOneByOneAllAtOnceAndOnDeactivation) {
    RoutineHandle first = waiter.StartCoroutine(waiter.WaitThenMark(0.1f, "first"));
    waiter.StartCoroutine(waiter.WaitThenMark(0.1f, "second"));
    waiter.StopCoroutine(first);
    engine.RunFrames(10);
    // 0.1 s is 6 frames of 1/60 s. The first routine leaves its begin mark because it ran up to
    // its wait before it was stopped.
    EXPECT_EQ(waiter.marks, (std::vector<std::string>{"first:begin", "second:begin", "second:after 6"}));

    waiter.StartCoroutine(waiter.EveryFrame());
    waiter.StartCoroutine(waiter.WaitThenMark(0.1f, "third"));
    waiter.StopAllCoroutines();
    engine.RunFrames(10);
    // The one tick was made inside StartCoroutine, before the stop.
    EXPECT_EQ(waiter.ticks, 1);
    EXPECT_EQ(waiter.marks.back(), "third:begin");

    waiter.StartCoroutine(waiter.EveryFrame());
    waiter.gameObject().SetActive(false);
    waiter.gameObject().SetActive(true);
    engine.RunFrames(5);
    EXPECT_EQ(waiter.ticks, 2) << "deactivating the object stops its routines";
    // Stopped routines must also leave the world's count, not just stay silent.
    EXPECT_EQ(engine.world().routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFails) {
    waiter.gameObject().SetActive(false);
    EXPECT_THROW(waiter.StartCoroutine(waiter.EveryFrame()), InvalidOperationError);
}

}  // namespace
}  // namespace engine
