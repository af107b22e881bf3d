/*
 * Checks that the static PlayerPrefs calls pass through to whichever store was installed with Use.
 * The tests write through PlayerPrefs and read from the store itself, then the other way to
 * deletion, and check that every call tried without a store throws.
 */
#include "platform/engine/storage/PlayerPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Errors.h"
#include "tests/platform/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    // The pointer is static and outlives the test. This body runs before the members are
    // destroyed, so PlayerPrefs never points at a dead store.
    ~PlayerPrefsTest() override { PlayerPrefs::Use(nullptr); }

    testing::TemporaryFolder folder;
    // Declared after the folder because it is built from the folder's path, and so also destroyed
    // before it.
    PreferenceStore store{folder.Path()};
};

TEST_F(PlayerPrefsTest, OperatesOnTheInstalledStore) {
    PlayerPrefs::Use(&store);
    ASSERT_EQ(PlayerPrefs::Current(), &store);

    PlayerPrefs::SetInt("STAGE", 4);
    PlayerPrefs::SetString("SETTINGS", "{}");

    EXPECT_EQ(store.GetInt("STAGE"), 4);
    EXPECT_EQ(store.GetString("SETTINGS"), "{}");
    EXPECT_EQ(PlayerPrefs::GetInt("STAGE"), 4);
    // COINS was never set, so the caller's fallback comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("COINS", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("SETTINGS"), "{}");
    EXPECT_TRUE(PlayerPrefs::HasKey("STAGE"));

    PlayerPrefs::DeleteKey("STAGE");
    EXPECT_FALSE(store.HasKey("STAGE"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(store.HasKey("SETTINGS"));
}

TEST_F(PlayerPrefsTest, UsingItWithoutAStoreIsAnInvalidOperation) {
    PlayerPrefs::Use(&store);
    PlayerPrefs::Use(nullptr);

    EXPECT_EQ(PlayerPrefs::Current(), nullptr);
    // The message names the call that was left out.
    EXPECT_THAT([] { PlayerPrefs::GetInt("STAGE"); },
                ::testing::ThrowsMessage<InvalidOperationError>(::testing::HasSubstr("PlayerPrefs::Use")));
    EXPECT_THROW(PlayerPrefs::SetString("SETTINGS", "{}"), InvalidOperationError);
    EXPECT_THROW(PlayerPrefs::DeleteAll(), InvalidOperationError);
}

}  // namespace
}  // namespace engine
