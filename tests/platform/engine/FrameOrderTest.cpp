#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

// Which components the frame loop calls, and in what order, as components come and go during the loop.
namespace engine {
namespace {

std::vector<std::string> journal;

class Stepper : public Component {
public:
    explicit Stepper(std::string tag) : tag(std::move(tag)) { TakePart(phases::kFixedStep); }
    void OnFixedStep(const engine::Frame& /*frame*/) override {
        journal.push_back(tag + ".OnFixedStep");
        if (auto act = std::exchange(once, nullptr))
            act();
    }
    std::string tag;
    std::function<void()> once;
};
class Framer : public Component {
public:
    explicit Framer(std::string tag) : tag(std::move(tag)) { TakePart(phases::kFrame); }
    void OnFrame(const engine::Frame& /*frame*/) override { journal.push_back(tag + ".OnFrame"); }
    std::string tag;
};
// Both callbacks reach this type from its base only.
class Thinker : public Component {
public:
    explicit Thinker(std::string tag) : tag(std::move(tag)) { TakePart(phases::kFixedStep | phases::kFrame); }
    void OnFixedStep(const engine::Frame& /*frame*/) override { journal.push_back(tag + ".OnFixedStep"); }
    void OnFrame(const engine::Frame& /*frame*/) override { journal.push_back(tag + ".OnFrame"); }
    std::string tag;
};
class Sage final : public Thinker {
public:
    Sage() : Thinker("sage") {}
};
// Never added through a template, so the engine cannot know its callbacks ahead.
class Stranger : public Component {
public:
    Stranger() { TakePart(engine::phases::kFrame); }
    void OnFrame(const engine::Frame& /*frame*/) override { journal.push_back("stranger.OnFrame"); }
};
class Quiet : public Component {};

struct FrameOrderTest : ::testing::Test {
    void SetUp() override { journal.clear(); }
    std::vector<std::string> Frame() {
        journal.clear();
        engine.RunFrame();
        return journal;
    }
    // One fixed step per frame.
    Engine engine{EngineOptions{.headless = true, .fixedStepSeconds = 1.0f / 60, .targetFrameRate = 60}};
    World& world = engine.world();
};

TEST_F(FrameOrderTest, EachPhaseCallsItsComponentsInEnablingOrderAsTheyComeAndGo) {
    SceneObject& a = world.CreateSceneObject("a");
    auto& stepper = a.AddComponent<Stepper>("s1");
    a.AddComponent<Quiet>();
    auto& framer = a.AddComponent<Framer>("f1");
    SceneObject& b = world.CreateSceneObject("b");
    auto& thinker = b.AddComponent<Thinker>("t1");
    b.AddComponent<Sage>();
    b.AddComponent(std::unique_ptr<Component>(new Stranger()));
    using Calls = std::vector<std::string>;
    EXPECT_EQ(Frame(), (Calls{"s1.OnFixedStep", "t1.OnFixedStep", "sage.OnFixedStep", "f1.OnFrame", "t1.OnFrame",
                              "sage.OnFrame", "stranger.OnFrame"}));

    // During the fixed step: the thinker leaves, the framer leaves and comes back at the end, a stepper arrives.
    Stepper* added = nullptr;
    stepper.once = [&] {
        thinker.SetEnabled(false);
        framer.SetEnabled(false);
        framer.SetEnabled(true);
        added = &a.AddComponent<Stepper>("s2");
    };
    EXPECT_EQ(Frame(), (Calls{"s1.OnFixedStep", "sage.OnFixedStep", "sage.OnFrame", "stranger.OnFrame", "f1.OnFrame"}))
        << "the new stepper waits for the next pass; the framer comes last";

    stepper.once = [&] {
        thinker.SetEnabled(true);
        Destroy(added);
    };
    EXPECT_EQ(Frame(), (Calls{"s1.OnFixedStep", "sage.OnFixedStep", "s2.OnFixedStep", "sage.OnFrame",
                              "stranger.OnFrame", "f1.OnFrame", "t1.OnFrame"}))
        << "a destruction waits for the end of the frame";
    EXPECT_EQ(Frame(), (Calls{"s1.OnFixedStep", "sage.OnFixedStep", "t1.OnFixedStep", "sage.OnFrame",
                              "stranger.OnFrame", "f1.OnFrame", "t1.OnFrame"}));

    a.SetActive(false);
    EXPECT_EQ(Frame(), (Calls{"sage.OnFixedStep", "t1.OnFixedStep", "sage.OnFrame", "stranger.OnFrame", "t1.OnFrame"}));
}

}  // namespace
}  // namespace engine
