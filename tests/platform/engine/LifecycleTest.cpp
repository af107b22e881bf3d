/*
 * Checks when the engine calls a component's lifecycle methods and how it keeps time. Recorder
 * components write their one-off callbacks to a shared journal and count the repeated ones, so a
 * test changes activity or runs frames and then compares the exact sequence. Creation and
 * activation happen as soon as an object becomes active, the first-frame call waits for a frame,
 * and destruction waits for the end of one. Further tests cover logged errors, fixed steps, frame
 * timings and the search for active components.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/ThreadClock.h"

namespace engine {
namespace {

// Outlives the single test, so the fixture clears it before each one.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) { TakePart(phases::kFixedStep | phases::kFrame); }
    void OnCreate() override { journal.push_back(tag_ + ".OnCreate"); }
    void OnActivate() override { journal.push_back(tag_ + ".OnActivate"); }
    void OnFirstFrame(const engine::Frame& /*frame*/) override { journal.push_back(tag_ + ".OnFirstFrame"); }
    void OnFixedStep(const engine::Frame& /*frame*/) override { ++fixedSteps; }
    void OnFrame(const engine::Frame& /*frame*/) override {
        // Counted before the throw, so an update that fails still shows up in the count.
        ++updates;
        if (throwInUpdate)
            throw NullReferenceError("boom");
    }
    void OnDeactivate() override { journal.push_back(tag_ + ".OnDeactivate"); }
    void OnDestroyed() override { journal.push_back(tag_ + ".OnDestroyed"); }

    int updates = 0;
    int fixedSteps = 0;
    bool throwInUpdate = false;

private:
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        Log::SetSink([this](LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    // The sink holds a pointer to this fixture. The logged list is declared last and so destroyed
    // before the engine, and a message logged in between would write to a dead list.
    void TearDown() override { Log::SetSink({}); }

    Engine engine;
    World& world = engine.world();
    std::vector<std::string> logged;
};

TEST_F(LifecycleTest, ComponentsInOrderAndParentsBeforeChildren) {
    SceneObject& parent = world.CreateSceneObject("parent");
    // Made inactive first, so that the components added below stay asleep until the whole tree is
    // in place.
    parent.SetActive(false);
    SceneObject& child = world.CreateSceneObject("child", &parent.transform());
    parent.AddComponent<Recorder>("p1");
    parent.AddComponent<Recorder>("p2");
    child.AddComponent<Recorder>("c");
    EXPECT_TRUE(journal.empty()) << "inactive objects wake nobody";

    parent.SetActive(true);
    // One component is created and activated before the next is touched; the calls do not go in
    // two passes over the tree.
    EXPECT_EQ(journal, (std::vector<std::string>{"p1.OnCreate", "p1.OnActivate", "p2.OnCreate", "p2.OnActivate",
                                                 "c.OnCreate", "c.OnActivate"}));
    journal.clear();
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"p1.OnFirstFrame", "p2.OnFirstFrame", "c.OnFirstFrame"}));

    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"p1.OnDeactivate", "p2.OnDeactivate", "c.OnDeactivate"}));
    // The child's own flag stays set while its parent switches it off, which is why activating the
    // parent alone brings it back.
    EXPECT_FALSE(child.IsActiveInTree());
    EXPECT_TRUE(child.IsActiveSelf());

    journal.clear();
    parent.SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"p1.OnActivate", "p2.OnActivate", "c.OnActivate"}))
        << "OnCreate and OnFirstFrame run once in a component's life";
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButIsNotEnabledOrStarted) {
    SceneObject& go = world.CreateSceneObject("go");
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>();
    r.SetEnabled(false);
    go.SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnCreate"}));
    EXPECT_EQ(r.updates, 0);
    // Enabling calls OnActivate at once, but OnFirstFrame comes with the next frame, ahead of that
    // frame's first OnFrame.
    r.SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnCreate", "r.OnActivate", "r.OnFirstFrame"}));
    EXPECT_EQ(r.updates, 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNull) {
    SceneObject& go = world.CreateSceneObject("go");
    SceneObject& child = world.CreateSceneObject("child", &go.transform());
    auto& r = go.AddComponent<Recorder>();
    Ref<Recorder> ref(&r);
    Ref<SceneObject> childRef(&child);
    // Gets the creation and first-frame calls out of the way, so that the journal holds just the
    // destruction after the clear.
    engine.RunFrame();
    journal.clear();

    world.Destroy(&go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDeactivate", "r.OnDestroyed"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

// A component that throws is neither disabled nor removed: it is called again in each of the three
// frames, which gives three log entries. The entry names the callback as well as the error.
TEST_F(LifecycleTest, AnErrorInOneUpdateIsLoggedAndTheOthersRun) {
    auto& a = world.CreateSceneObject("a").AddComponent<Recorder>();
    auto& b = world.CreateSceneObject("b").AddComponent<Recorder>();
    a.throwInUpdate = true;
    engine.RunFrames(3);
    EXPECT_EQ(a.updates, 3);
    EXPECT_EQ(b.updates, 3);
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("OnFrame"), std::string::npos);
    EXPECT_NE(logged[0].find("NullReference: boom"), std::string::npos);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulator) {
    engine.SetTargetFrameRate(30);  // 1/30 s frames against 0.02 s steps: 5 steps every 3 frames
    auto& r = world.CreateSceneObject("a").AddComponent<Recorder>();
    engine.RunFrames(3);
    EXPECT_EQ(r.fixedSteps, 5);
    EXPECT_NEAR(engine.time(), 0.1, 1e-6);
    EXPECT_EQ(engine.frameCount(), 3);
}

// Sleeps, then works, in every fixed step: the time a frame's fixed steps took has a floor on each clock, and the
// steady clock's is the higher by the sleep, which costs the thread no CPU time.
class SlowFixedStep : public Component {
public:
    static constexpr double kSleep = 0.002;
    static constexpr double kWork = 0.001;
    SlowFixedStep() { TakePart(engine::phases::kFixedStep); }
    void OnFixedStep(const engine::Frame& /*frame*/) override {
        std::this_thread::sleep_for(std::chrono::duration<double>(kSleep));
        const double until = ThreadCpuSeconds() + kWork;
        // Spins on the thread's CPU clock, so time in which the thread is not running does not
        // count towards the work.
        while (ThreadCpuSeconds() < until) {
        }
    }
};

TEST_F(LifecycleTest, FrameTimingsHoldTheLastFramesFixedSteps) {
    engine.SetTargetFrameRate(30);  // 1, 2, then 2 steps
    world.CreateSceneObject("slow").AddComponent<SlowFixedStep>();
    for (int expectedSteps : {1, 2, 2}) {
        engine.RunFrame();
        const FrameTimings& last = engine.lastFrameTimings();
        EXPECT_EQ(last.fixedSteps, expectedSteps) << "this frame's steps only";
        // Sleep and work are both lower limits, so the checks are floors: two steps take at least
        // 2 * 0.003 = 0.006 s on the steady clock and 0.002 s of CPU time.
        EXPECT_GE(last.fixedStepCallbackSeconds, (SlowFixedStep::kSleep + SlowFixedStep::kWork) * expectedSteps);
        EXPECT_GE(last.physicsSeconds, 0);
        EXPECT_GE(last.navigationSeconds, 0);
        EXPECT_GE(last.fixedStepCpuSeconds, SlowFixedStep::kWork * expectedSteps);
        // The sleep, less what the thread spends going to sleep and waking.
        EXPECT_GE(last.FixedStepSeconds() - last.fixedStepCpuSeconds, 0.9 * SlowFixedStep::kSleep * expectedSteps);
    }
}

TEST_F(LifecycleTest, FindFirstSkipsInactiveObjects) {
    // Created before the active one, so a search that ignored activity would return this object's
    // component.
    SceneObject& off = world.CreateSceneObject("off");
    off.AddComponent<Recorder>("off");
    off.SetActive(false);
    SceneObject& on = world.CreateSceneObject("on");
    auto& r = on.AddComponent<Recorder>("on");
    EXPECT_EQ(FindFirst<Recorder>(), &r);
    on.SetActive(false);
    EXPECT_EQ(FindFirst<Recorder>(), nullptr);
}

}  // namespace
}  // namespace engine
