/*
 * Checks scene loading by name and by build index against the fixture project. LoadScene reports
 * errors at once through its return value, but a valid request takes effect when the frame ends,
 * so the tests call RunFrame between asking and looking. The fixture records loaded scenes through
 * the sceneLoaded callback and log texts through a sink, and the tests compare these with the root
 * objects left in the world.
 */
#include "platform/engine/content/Scenes.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/platform/engine/content/ContentTestTypes.h"

namespace engine::content_test {
namespace {

std::vector<std::string> RootNames(const World& world) {
    std::vector<std::string> names;
    for (const SceneObject* root : world.RootObjects())
        names.push_back(root->name());
    return names;
}

class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes(engine::TypeRegistry::Instance());
        // The log is static and may still hold lines from an earlier test in the same process.
        Waker::Log().clear();
        // Loading must give no errors here, or the tests would start from incomplete content.
        ASSERT_EQ(Texts(content.InFolder(Fixture("project"))), std::vector<std::string>{});
        scenes.sceneLoaded.push_back([this](const Scene& scene) { loaded.push_back(scene); });
        Log::SetSink([this](LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    // The sink captures this and is set on Log itself, not on the engine, so it has to be replaced
    // before the fixture is destroyed.
    void TearDown() override { Log::SetSink({}); }

    // Declared first because the references below are bound to parts of it.
    Engine engine;
    World& world = engine.world();
    ContentDatabase& content = engine.GetSubsystem<ContentDatabase>();
    Scenes& scenes = engine.GetSubsystem<Scenes>();
    std::vector<Scene> loaded;
    std::vector<std::string> logged;
};

TEST_F(ScenesTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrameAndNotifiesOnce) {
    Ref<SceneObject> old = &world.CreateSceneObject("Old");
    EXPECT_EQ(Texts(scenes.LoadScene("Main")), std::vector<std::string>{});
    EXPECT_TRUE(old);  // nothing changes before the frame ends
    EXPECT_TRUE(loaded.empty());

    engine.RunFrame();
    // The Ref turns false once its object is destroyed, so it can be tested here where a plain
    // pointer would dangle.
    EXPECT_FALSE(old);
    EXPECT_EQ(RootNames(world), (std::vector<std::string>{"Camp", "Gate", "Hidden"}));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].name, "Main");
    EXPECT_EQ(loaded[0].path, "Scenes/Main");
    EXPECT_EQ(loaded[0].buildIndex, 0);
    EXPECT_EQ(scenes.activeScene().name, "Main");

    // Each OnCreate saw its partner's field although the partner's root came later: fields first, then activation,
    // root by root. The inactive root never woke.
    EXPECT_EQ(Waker::Log(), (std::vector<std::string>{"Camp saw 6", "Gate saw 5"}));
    SceneObject* camp = world.RootObjects()[0];
    EXPECT_TRUE(camp->IsInScene());
    EXPECT_FALSE(world.RootObjects()[2]->IsActiveSelf());
    const auto* waker = camp->GetComponent<Waker>();
    EXPECT_EQ(waker->_channel, content.FindAsset<Channel>("Events/Health"));
    EXPECT_EQ(waker->_prefab.Get(), content.FindTemplate("Resources/Units/Knight"));

    // Further frames must not repeat the load or its notification.
    engine.RunFrames(2);
    EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(ScenesTest, LoadAskedForDuringAFrameTakesPlaceAtItsEnd) {
    // The request comes from inside OnFrame, and the object that made it is itself among those
    // replaced.
    world.CreateSceneObject("Switch").AddComponent<SceneSwitcher>()._buildIndex = 1;
    engine.RunFrame();
    EXPECT_EQ(RootNames(world), std::vector<std::string>{"Other"});
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].name, "Second");
    EXPECT_EQ(loaded[0].buildIndex, 1);
}

TEST_F(ScenesTest, SceneWithAnErrorLoadsNothingAndTheCurrentSceneStays) {
    // The full path is accepted as well as the short name "Main".
    ASSERT_EQ(Texts(scenes.LoadScene("Scenes/Main")), std::vector<std::string>{});
    engine.RunFrame();
    // Taken after the good load, as a baseline for the comparison at the end; the log is cleared
    // so that it holds just the errors of the failed load.
    const std::size_t templates = world.TemplateRoots().size();
    logged.clear();

    const std::vector<std::string> expected = {
        R"(project/Scenes/Broken.scene.json: Camp: Marker._id: expected an integer, got "six")"};
    EXPECT_EQ(Texts(scenes.LoadScene("Broken")), expected);
    EXPECT_EQ(logged, expected);
    // Gives a wrongly queued load the chance to happen before the old scene is checked.
    engine.RunFrame();
    EXPECT_EQ(RootNames(world), (std::vector<std::string>{"Camp", "Gate", "Hidden"}));
    EXPECT_EQ(scenes.activeScene().name, "Main");
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_EQ(world.TemplateRoots().size(), templates);  // the trial build is gone
}

TEST_F(ScenesTest, ScenesOutsideTheBuildListAreErrors) {
    EXPECT_EQ(Texts(scenes.LoadScene("Nowhere")),
              std::vector<std::string>{R"(project/scenes.json: no scene "Nowhere" in the build list)"});
    // Indexes count from 0, so with four scenes 3 is the last valid one and 4 is the first past
    // the end.
    EXPECT_EQ(Texts(scenes.LoadScene(4)),
              std::vector<std::string>{"project/scenes.json: no scene with build index 4 (the list has 4)"});
    EXPECT_EQ(Texts(scenes.LoadScene(-1)),
              std::vector<std::string>{"project/scenes.json: no scene with build index -1 (the list has 4)"});
    engine.RunFrame();
    EXPECT_TRUE(loaded.empty());
}

}  // namespace
}  // namespace engine::content_test
