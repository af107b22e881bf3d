#include "core/util/SceneLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/util/UtilTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/content/EngineTypes.h"
#include "platform/engine/content/Scenes.h"
#include "tests/support/TempFolder.h"

namespace TorvaneInt::Extensions {
namespace {

// Three scenes; the first holds a loader set by each case, the others one object each named after the scene.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        RegisterUtilTypes(engine::TypeRegistry::Instance());
        Write("scenes.json", R"(["Scenes/Opening", "Scenes/Lobby", "Scenes/Battle"])");
        Write("Scenes/Opening.scene.json", R"({"objects": [{"name": "Opening"}]})");
        Write("Scenes/Lobby.scene.json", R"({"objects": [{"name": "Lobby"}]})");
        Write("Scenes/Battle.scene.json", R"({"objects": [{"name": "Battle", "components": [
            {"type": "SceneLoader", "fields": {"_sceneNameOrIndex": "Lobby", "_loadManually": true}}]}]})");
        ASSERT_TRUE(engine.GetSubsystem<engine::ContentDatabase>().InFolder(folder.path()).empty());
        ASSERT_TRUE(scenes.LoadScene("Opening").empty());
        engine.RunFrame();
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            logged.push_back(std::string(engine::ToString(level)) + " " + std::string(text));
        });
    }
    void TearDown() override { engine::Log::SetSink({}); }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((folder.path() / path).parent_path());
        std::ofstream(folder.path() / path) << text;
    }
    std::string Loaded() const { return scenes.activeScene().name; }

    testing_support::TempFolder folder;
    engine::Engine engine;
    engine::Scenes& scenes = engine.GetSubsystem<engine::Scenes>();
    std::vector<std::string> logged;
};

TEST_F(SceneLoaderTest, LoadsOnItsFirstFrameByIndexOrName) {
    const struct {
        const char* text;
        const char* loaded;
    } cases[] = {
        {"2", "Battle"},  {"Lobby", "Lobby"}, {"Scenes/Battle", "Battle"}, {"0", "Opening"},  {"+2", "Battle"},
        {" 2", "Battle"}, {"1 ", "Lobby"},    {"\t+1\n", "Lobby"},         {"-0", "Opening"}, {"  +0  ", "Opening"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(scenes.LoadScene("Opening").empty());
        engine.RunFrame();
        auto& loader = engine.world().CreateSceneObject("Loader").AddComponent<SceneLoader>();
        loader.SetSceneNameOrIndex(c.text);
        engine.RunFrame();
        EXPECT_EQ(Loaded(), c.loaded);
        EXPECT_TRUE(logged.empty()) << logged.front();
    }
}

TEST_F(SceneLoaderTest, ManualLoaderWaitsForLoadScene) {
    ASSERT_TRUE(scenes.LoadScene("Battle").empty());
    // Several frames, so that a loader ignoring _loadManually would have had time to leave Battle.
    engine.RunFrames(3);
    ASSERT_EQ(Loaded(), "Battle");
    auto* loader = engine.world().RootObjects().front()->GetComponent<SceneLoader>();
    ASSERT_NE(loader, nullptr);
    loader->LoadScene();
    engine.RunFrame();
    EXPECT_EQ(Loaded(), "Lobby");
}

TEST_F(SceneLoaderTest, EmptyNameIsLoggedAndLoadsNothing) {
    auto& loader = engine.world().CreateSceneObject("Loader").AddComponent<SceneLoader>();
    engine.RunFrame();
    EXPECT_EQ(Loaded(), "Opening");
    EXPECT_EQ(logged,
              std::vector<std::string>{
                  "error New scene can not be load because the new scene name is empty! Current scene: Opening"});
    logged.clear();
    loader.SetSceneNameOrIndex("Nowhere");
    loader.LoadScene();
    engine.RunFrame();
    EXPECT_EQ(Loaded(), "Opening");
    ASSERT_EQ(logged.size(), 1u) << "the scene manager names the scene it does not have";
    EXPECT_NE(logged[0].find("Nowhere"), std::string::npos) << logged[0];
}

TEST_F(SceneLoaderTest, TextsThatAreNoIntegerAreSceneNames) {
    // None reads as an integer, so each is looked up as a name, which the build list lacks.
    for (const char* text : {"2x", "+ 2", "2.0", "1,0", "++1", "99999999999", "0x1"}) {
        SCOPED_TRACE(text);
        logged.clear();
        auto& loader = engine.world().CreateSceneObject("Loader").AddComponent<SceneLoader>();
        loader.SetSceneNameOrIndex(text);
        engine.RunFrame();
        EXPECT_EQ(Loaded(), "Opening");
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(text), std::string::npos) << logged[0];
    }
}

}  // namespace
}  // namespace TorvaneInt::Extensions
