/*
 * Checks that a file is replaced as a whole or not at all. WriteFileAtomically returns an empty
 * text on success and a message on failure, so the tests compare its result first and then list
 * the folder to see that no temporary file stayed behind.
 */
#include "platform/engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include "tests/platform/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

using testing::ReadText;
using testing::TemporaryFolder;
using testing::WriteText;

TEST(AtomicFile, ReplacesTheContentAndLeavesNoTemporaryFile) {
    TemporaryFolder folder;
    const auto target = folder.Path() / "prefs.json";
    // Longer than the new text, so a write over the old bytes without cutting the file would leave
    // a visible tail.
    WriteText(target, "old and longer content");

    EXPECT_EQ(WriteFileAtomically(target, "new"), "");

    EXPECT_EQ(ReadText(target), "new");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.json"});
}

TEST(AtomicFile, FailureNamesThePlaceAndLeavesNothingBehind) {
    TemporaryFolder folder;

    // The parent folder is not created on demand: the write fails and the message names that
    // folder.
    const std::string missingFolder = WriteFileAtomically(folder.Path() / "gone" / "prefs.json", "text");
    EXPECT_NE(missingFolder.find((folder.Path() / "gone").string()), std::string::npos) << missingFolder;

    // A folder in the target's place cannot be renamed over: the write fails and the folder stays as it was.
    std::filesystem::create_directory(folder.Path() / "prefs.json");
    const std::string blocked = WriteFileAtomically(folder.Path() / "prefs.json", "text");
    EXPECT_NE(blocked.find("Cannot replace"), std::string::npos) << blocked;
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "prefs.json"));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.json"});
}

}  // namespace
}  // namespace engine
