#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/KarvoldRun.h"
#include "tests/support/TempFolder.h"

// Content may set any reference field to null. A reference the game cannot run without is a content error that names
// the file, the object and the field: the game refuses to start on it and the content check fails, where a null
// reference used to crash the first battle or leave it unwinnable.
namespace karvold_app_test {
namespace {

using Json = nlohmann::json;

// Sets the field of the first component of the type in the file to null, or the entry `index` of that list field.
bool NullOut(Json& node, const std::string& type, const std::string& field, int index) {
    if (node.is_object()) {
        if (node.value("type", "") == type && node.contains("fields") && node["fields"].contains(field)) {
            Json& value = node["fields"][field];
            if (index < 0)
                value = nullptr;
            else
                value.at(static_cast<std::size_t>(index)) = nullptr;
            return true;
        }
        for (auto& [key, child] : node.items())
            if (NullOut(child, type, field, index))
                return true;
    } else if (node.is_array()) {
        for (Json& child : node)
            if (NullOut(child, type, field, index))
                return true;
    }
    return false;
}

TEST(NeededReferences, ANullOneStopsTheGameAndTheContentCheckNamingFileObjectAndField) {
    const struct {
        const char* file;
        const char* type;
        const char* field;
        int index = -1;
        const char* named;  // what both name, after the file
    } cases[] = {
        // These crashed the first battle.
        {.file = "Scenes/Game.scene.json",
         .type = "BattleController",
         .field = "_onUnitDead",
         .named = "Game/BattleController: BattleController._onUnitDead: the game needs this reference, and it is null"},
        {.file = "Scenes/Game.scene.json",
         .type = "StagesDataBase",
         .field = "_stages",
         .index = 1,
         .named = "StagesDataBase._stages[1]: the game needs every entry of this list, and this one is null"},
        {.file = "Entities/Spawner.asset.json",
         .type = "Spawner",
         .field = "_selectedUnit",
         .named = "Spawner._selectedUnit: the game needs this reference, and it is null"},
        // These left the first stage unwinnable.
        {.file = "Scenes/Game.scene.json",
         .type = "SpawnerController",
         .field = "_battleCam",
         .named = "SpawnerController._battleCam: the game needs this reference, and it is null"},
        {.file = "Prefabs/Stages/Stage1.prefab.json",
         .type = "UnitHealth",
         .field = "_onHealthChange",
         .named = "UnitHealth._onHealthChange: the game needs this reference, and it is null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        const testing_support::TempFolder temp;
        const std::filesystem::path assets = temp.path() / "assets";
        std::filesystem::copy(std::string(KARVOLD_SOURCE_DIR) + "/assets", assets,
                              std::filesystem::copy_options::recursive);
        Json document = Json::parse(std::ifstream(assets / c.file));
        ASSERT_TRUE(NullOut(document, c.type, c.field, c.index));
        std::ofstream(assets / c.file) << document.dump(2);
        std::filesystem::create_directories(temp.path() / "data");

        const KarvoldRun played = RunKarvold(
            {"headless", "--seconds", "2", "--assets", assets.string(), "--data-dir", (temp.path() / "data").string()});
        EXPECT_EQ(played.exitCode, 1) << played.out << played.err;
        EXPECT_NE((played.out + played.err).find(std::string("assets/") + c.file), std::string::npos);
        EXPECT_NE((played.out + played.err).find(c.named), std::string::npos) << played.out << played.err;

        const KarvoldRun checked = RunKarvold({"check-content", "--assets", assets.string()});
        EXPECT_NE(checked.exitCode, 0) << checked.out;
        EXPECT_NE((checked.out + checked.err).find(c.named), std::string::npos) << checked.out << checked.err;
    }
}

}  // namespace
}  // namespace karvold_app_test
