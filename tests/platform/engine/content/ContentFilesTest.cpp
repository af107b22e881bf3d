/*
 * Checks how content files are found under a folder and what is reported when part of it cannot be
 * read. The fixture builds a small tree on disk for each test, and a test then locks a folder
 * before it lists or loads. One test compares both results of ListContentFiles, files and errors.
 * The other goes through ContentDatabase, where an unread file also breaks a reference held by a
 * file that was read.
 */
#include "platform/engine/content/ContentFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/content/ContentDatabase.h"
#include "tests/platform/engine/content/ContentTestTypes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnreadableFolder.h"

namespace engine::content_test {
namespace {

using Lines = std::vector<std::string>;

// assets/A/One.prefab.json refers to the template in Locked/; A/Pipe.prefab.json is a FIFO, which would block a read.
class ContentFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes(engine::TypeRegistry::Instance());
        Write(
            "A/One.prefab.json",
            R"({"name": "One", "components": [{"type": "Probe", "fields": {"_prefab": {"template": "Locked/Two"}}}]})");
        Write("Locked/Two.prefab.json", R"({"name": "Two"})");
        Write("Z/Three.asset.json", R"({"type": "TestChannel"})");
        Write("notes.txt", "not content");
        // mkfifo makes no parent folders; A exists by now because the first Write created it.
        ASSERT_EQ(::mkfifo((assets / "A/Pipe.prefab.json").c_str(), 0600), 0);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((assets / relative).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is written
        // out before Write returns.
        std::ofstream(assets / relative) << text;
    }

    // Must stay declared before assets, whose initializer calls temp.path(): members are built in
    // declaration order.
    testing_support::TempFolder temp;
    const std::filesystem::path assets = temp.path() / "assets";
};

TEST_F(ContentFilesTest, ListingGoesOnPastWhatCannotBeReadAndNamesIt) {
    const std::string pipe = "assets/A/Pipe.prefab.json: not a regular file, so not read as content";
    struct Case {
        const char* name;
        std::optional<std::string> locked;
        Lines files;
        Lines errors;
    };
    const Case cases[] = {
        {.name = "all readable",
         .locked = std::nullopt,
         .files = {"A/One.prefab.json", "Locked/Two.prefab.json", "Z/Three.asset.json"},
         .errors = {pipe}},
        {.name = "a subfolder locked",
         .locked = "Locked",
         .files = {"A/One.prefab.json", "Z/Three.asset.json"},
         .errors = {pipe, "assets/Locked: the folder cannot be read: Permission denied"}},
        {.name = "the folder itself locked",
         .locked = "",
         .files = {},
         .errors = {"assets: the folder cannot be read: Permission denied"}},
    };
    for (const Case& c : cases) {
        // Destroyed at the end of each pass, so a lock object lasts for one case.
        std::optional<testing_support::UnreadableFolder> lock;
        if (c.locked)
            lock.emplace(assets / *c.locked);
        const ContentFileList list = ListContentFiles(assets);
        // These paths are relative to assets, while the error texts start with the folder's own
        // name.
        EXPECT_EQ(list.files, c.files) << c.name;
        EXPECT_EQ(Texts(list.errors), c.errors) << c.name;
    }
}

TEST_F(ContentFilesTest, LoadNamesTheFolderItCannotReadBeforeTheErrorsThatFollowFromIt) {
    testing_support::UnreadableFolder lock(assets / "Locked");
    Engine engine;
    EXPECT_EQ(Texts(engine.GetSubsystem<ContentDatabase>().InFolder(assets)),
              (Lines{"assets/A/Pipe.prefab.json: not a regular file, so not read as content",
                     "assets/Locked: the folder cannot be read: Permission denied",
                     R"(assets/A/One.prefab.json: One: Probe._prefab: no template "Locked/Two")"}));
}

}  // namespace
}  // namespace engine::content_test
