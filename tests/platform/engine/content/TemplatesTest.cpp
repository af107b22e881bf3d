#include "platform/engine/content/Templates.h"

#include <gtest/gtest.h>

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/content/ContentDatabase.h"
#include "tests/platform/engine/content/ContentTestTypes.h"

namespace engine::content_test {
namespace {

TEST(Templates, InFolderListsTheTemplatesDirectlyInAFolderInPathOrder) {
    RegisterTestTypes(engine::TypeRegistry::Instance());
    Engine engine;
    ASSERT_EQ(Texts(engine.GetSubsystem<ContentDatabase>().InFolder(Fixture("project"))), std::vector<std::string>{});

    const struct {
        const char* folder;
        std::vector<std::string> names;
    } cases[] = {
        {"Units", {"Archer", "Knight", "Zealot"}},  // not Elite/Champion below it
        {"Units/", {"Archer", "Knight", "Zealot"}},
        {"Units/Elite", {"Champion"}},
        {"Unit", {}},  // a prefix of a folder's name is not that folder
        {"Nowhere", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const SceneObject* root : Templates::InFolder(c.folder)) {
            EXPECT_FALSE(root->IsInScene());
            names.push_back(root->name());
        }
        EXPECT_EQ(names, c.names) << c.folder;
    }

    // The typed form keeps the roots that have the component, in the same order: Zealot has none.
    std::vector<std::int32_t> ids;
    for (const Marker* marker : Templates::InFolder<Marker>("Units"))
        ids.push_back(marker->_id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2}));
}

}  // namespace
}  // namespace engine::content_test
