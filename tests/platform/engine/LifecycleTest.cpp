/*
 * Follows components through waking, enabling, starting, updating, disabling and destruction, and
 * checks the fixed-step accumulator and the frame timings. Recorder components append tagged
 * callback names to a shared journal, which tests clear between actions so that a comparison
 * covers one stage. Awake and OnEnable run inside the call that activates an object, Start waits
 * for the next frame and destruction for the end of the frame. Log output is redirected into the
 * fixture, because an error thrown in Update shows up there and not in the test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

// Lives outside the components, so the entries of a destroyed one can still be read. SetUp empties
// it, or entries would carry over from one test to the next.
std::vector<std::string> journal;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    void Awake() override { journal.push_back(tag_ + ".Awake"); }
    void OnEnable() override { journal.push_back(tag_ + ".OnEnable"); }
    void Start() override { journal.push_back(tag_ + ".Start"); }
    // Counted, not journalled, so that exact comparisons of the journal hold however many steps
    // and frames have run.
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        // Counts before it throws, so a failed call still shows as made.
        ++updates;
        if (throwInUpdate)
            throw NullReferenceError("boom");
    }
    void OnDisable() override { journal.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag_ + ".OnDestroy"); }

    int updates = 0;
    int fixedUpdates = 0;
    bool throwInUpdate = false;

private:
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        // The sink captures the fixture, so TearDown has to replace it before the fixture is gone.
        // The text arrives as a view and is copied into a string to keep it.
        Log::SetSink([this](LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    void TearDown() override { Log::SetSink({}); }

    Engine engine;
    World& world = engine.world();
    std::vector<std::string> logged;
};

TEST_F(LifecycleTest, ComponentsInOrderAndParentsBeforeChildren) {
    GameObject& parent = world.CreateGameObject("parent");
    // With the parent inactive first, the components added below stay asleep, and one
    // SetActive(true) then wakes them together and shows their order.
    parent.SetActive(false);
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    parent.AddComponent<Recorder>("p1");
    parent.AddComponent<Recorder>("p2");
    child.AddComponent<Recorder>("c");
    EXPECT_TRUE(journal.empty()) << "inactive objects wake nobody";

    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "c.Awake",
                                                 "c.OnEnable"}));
    journal.clear();
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"p1.Start", "p2.Start", "c.Start"}));

    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"p1.OnDisable", "p2.OnDisable", "c.OnDisable"}));
    // activeSelf is the object's own flag and stays set, while activeInHierarchy also needs the
    // parent to be active.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    journal.clear();
    parent.SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"p1.OnEnable", "p2.OnEnable", "c.OnEnable"}))
        << "Awake and Start run once in a component's life";
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButIsNotEnabledOrStarted) {
    GameObject& go = world.CreateGameObject("go");
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>();
    // Disabled before the object is first activated. Activation then still wakes the component,
    // but OnEnable, Start and Update hold off until it is enabled.
    r.SetEnabled(false);
    go.SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake"}));
    EXPECT_EQ(r.updates, 0);
    r.SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start"}));
    EXPECT_EQ(r.updates, 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNull) {
    GameObject& go = world.CreateGameObject("go");
    GameObject& child = world.CreateGameObject("child", &go.transform());
    auto& r = go.AddComponent<Recorder>();
    Ref<Recorder> ref(&r);
    Ref<GameObject> childRef(&child);
    engine.RunFrame();
    journal.clear();

    world.Destroy(&go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, AnErrorInOneUpdateIsLoggedAndTheOthersRun) {
    auto& a = world.CreateGameObject("a").AddComponent<Recorder>();
    auto& b = world.CreateGameObject("b").AddComponent<Recorder>();
    a.throwInUpdate = true;
    engine.RunFrames(3);
    EXPECT_EQ(a.updates, 3);
    EXPECT_EQ(b.updates, 3);
    // One entry for each of the 3 frames: the error neither ends the frame nor disables the
    // component, which throws again next time.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("Update"), std::string::npos);
    EXPECT_NE(logged[0].find("NullReference: boom"), std::string::npos);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulator) {
    engine.SetTargetFrameRate(30);  // 1/30 s frames against 0.02 s steps: 5 steps every 3 frames
    auto& r = world.CreateGameObject("a").AddComponent<Recorder>();
    engine.RunFrames(3);
    EXPECT_EQ(r.fixedUpdates, 5);
    // Needs a tolerance, as 1/30 has no exact binary form.
    EXPECT_NEAR(engine.time(), 0.1, 1e-6);
    EXPECT_EQ(engine.frameCount(), 3);
}

// Sleeps in every fixed step, so that the time a frame's fixed steps took has a floor.
class SlowFixedStep : public Behaviour {
public:
    void FixedUpdate() override { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
};

TEST_F(LifecycleTest, FrameTimingsHoldTheLastFramesFixedSteps) {
    engine.SetTargetFrameRate(30);  // 1, 2, then 2 steps
    world.CreateGameObject("slow").AddComponent<SlowFixedStep>();
    // What a frame leaves over carries into the next. 0.0333 s gives 1 step and leaves 0.0133,
    // then 0.0467 gives 2 and leaves 0.0067, then 0.04 gives 2.
    for (int expectedSteps : {1, 2, 2}) {
        engine.RunFrame();
        const FrameTimings& last = engine.lastFrameTimings();
        EXPECT_EQ(last.fixedSteps, expectedSteps) << "this frame's steps only";
        // A sleep lasts at least as long as asked, so this floor holds on a machine of any speed.
        // An upper bound would depend on the scheduler.
        EXPECT_GE(last.fixedUpdateSeconds, 0.002 * expectedSteps);
        EXPECT_GE(last.physicsSeconds, 0);
        EXPECT_GE(last.navigationSeconds, 0);
    }
}

TEST_F(LifecycleTest, FindFirstObjectOfTypeSkipsInactiveObjects) {
    GameObject& off = world.CreateGameObject("off");
    off.AddComponent<Recorder>("off");
    off.SetActive(false);
    GameObject& on = world.CreateGameObject("on");
    auto& r = on.AddComponent<Recorder>("on");
    // Both objects hold a Recorder, so the result shows that activity decides, with null once
    // neither is active.
    EXPECT_EQ(FindFirstObjectOfType<Recorder>(), &r);
    on.SetActive(false);
    EXPECT_EQ(FindFirstObjectOfType<Recorder>(), nullptr);
}

}  // namespace
}  // namespace engine
