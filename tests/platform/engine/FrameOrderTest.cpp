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

class Stepper : public Behaviour {
public:
    explicit Stepper(std::string tag) : tag(std::move(tag)) {}
    void FixedUpdate() override {
        journal.push_back(tag + ".FixedUpdate");
        if (auto act = std::exchange(once, nullptr))
            act();
    }
    std::string tag;
    std::function<void()> once;
};
class Framer : public Behaviour {
public:
    explicit Framer(std::string tag) : tag(std::move(tag)) {}
    void Update() override { journal.push_back(tag + ".Update"); }
    std::string tag;
};
// Both callbacks reach this type from its base only.
class Thinker : public Behaviour {
public:
    explicit Thinker(std::string tag) : tag(std::move(tag)) {}
    void FixedUpdate() override { journal.push_back(tag + ".FixedUpdate"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    std::string tag;
};
class Sage final : public Thinker {
public:
    Sage() : Thinker("sage") {}
};
// Never added through a template, so the engine cannot know its callbacks ahead.
class Stranger : public Behaviour {
public:
    void Update() override { journal.push_back("stranger.Update"); }
};
class Quiet : public Behaviour {};

struct FrameOrderTest : ::testing::Test {
    void SetUp() override { journal.clear(); }
    std::vector<std::string> Frame() {
        journal.clear();
        engine.RunFrame();
        return journal;
    }
    // One fixed step per frame.
    Engine engine{EngineOptions{.headless = true, .fixedDeltaTime = 1.0f / 60, .targetFrameRate = 60}};
    World& world = engine.world();
};

TEST_F(FrameOrderTest, EachPhaseCallsItsComponentsInEnablingOrderAsTheyComeAndGo) {
    GameObject& a = world.CreateGameObject("a");
    auto& stepper = a.AddComponent<Stepper>("s1");
    a.AddComponent<Quiet>();
    auto& framer = a.AddComponent<Framer>("f1");
    GameObject& b = world.CreateGameObject("b");
    auto& thinker = b.AddComponent<Thinker>("t1");
    b.AddComponent<Sage>();
    b.AddComponent(std::unique_ptr<Component>(new Stranger()));
    using Calls = std::vector<std::string>;
    EXPECT_EQ(Frame(), (Calls{"s1.FixedUpdate", "t1.FixedUpdate", "sage.FixedUpdate", "f1.Update", "t1.Update",
                              "sage.Update", "stranger.Update"}));

    // During the fixed step: the thinker leaves, the framer leaves and comes back at the end, a stepper arrives.
    Stepper* added = nullptr;
    stepper.once = [&] {
        thinker.SetEnabled(false);
        framer.SetEnabled(false);
        framer.SetEnabled(true);
        added = &a.AddComponent<Stepper>("s2");
    };
    EXPECT_EQ(Frame(), (Calls{"s1.FixedUpdate", "sage.FixedUpdate", "sage.Update", "stranger.Update", "f1.Update"}))
        << "the new stepper waits for the next pass; the framer comes last";

    stepper.once = [&] {
        thinker.SetEnabled(true);
        Destroy(added);
    };
    EXPECT_EQ(Frame(), (Calls{"s1.FixedUpdate", "sage.FixedUpdate", "s2.FixedUpdate", "sage.Update", "stranger.Update",
                              "f1.Update", "t1.Update"}))
        << "a destruction waits for the end of the frame";
    EXPECT_EQ(Frame(), (Calls{"s1.FixedUpdate", "sage.FixedUpdate", "t1.FixedUpdate", "sage.Update", "stranger.Update",
                              "f1.Update", "t1.Update"}));

    a.SetActive(false);
    EXPECT_EQ(Frame(), (Calls{"sage.FixedUpdate", "t1.FixedUpdate", "sage.Update", "stranger.Update", "t1.Update"}));
}

}  // namespace
}  // namespace engine
