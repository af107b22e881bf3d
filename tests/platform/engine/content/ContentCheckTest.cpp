/*
 * Checks that a content check gathers file errors, scene errors and errors from running scenes in
 * one list.
 */
#include "platform/engine/content/ContentCheck.h"

#include <gtest/gtest.h>

#include "platform/engine/TypeRegistry.h"
#include "tests/platform/engine/content/ContentTestTypes.h"

namespace engine::content_test {
namespace {

TEST(ContentCheck, ReportsFileErrorsSceneErrorsAndErrorsWhileAScenesRuns) {
    RegisterTestTypes(engine::TypeRegistry::Instance());
    const ContentCheckResult project = CheckContent(TypeRegistry::Instance(), Fixture("project"));
    // The crash shows up only once the scene runs, so loading alone would not find it.
    EXPECT_EQ(project.fileCount, 11u);
    EXPECT_EQ(
        Texts(project.errors),
        (std::vector<std::string>{
            R"(project/Scenes/Broken.scene.json: Camp: Marker._id: expected an integer, got "six")",
            "project/Scenes/Crash.scene.json: while running: Crasher.OnFirstFrame on 'Crasher': InvalidOperation: "
            "crashed on start",
        }));

    // The seven files include those that fail to load; the unreadable scene list is reported last,
    // after the six errors from the files.
    const ContentCheckResult faulty = CheckContent(TypeRegistry::Instance(), Fixture("faulty"));
    EXPECT_EQ(faulty.fileCount, 7u);
    ASSERT_EQ(faulty.errors.size(), 7u);
    EXPECT_EQ(faulty.errors.back().Text(), "faulty/scenes.json: the file cannot be read");
}

}  // namespace
}  // namespace engine::content_test
