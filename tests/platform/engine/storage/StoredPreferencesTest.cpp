/*
 * Checks the static StoredPreferences calls against a real store in a temporary folder. Use
 * installs a pointer to the store, after which sets, reads and deletions have to act on that very
 * object. Taking the pointer away again makes the calls tried here throw.
 */
#include "platform/engine/storage/StoredPreferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Errors.h"
#include "tests/platform/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

class StoredPreferencesTest : public ::testing::Test {
protected:
    // Runs before the store and the folder are destroyed, so the static pointer is cleared while
    // it is still valid, even after a failed assertion.
    ~StoredPreferencesTest() override { StoredPreferences::Use(nullptr); }

    testing::TemporaryFolder folder;
    PreferenceStore store{folder.Path()};
};

TEST_F(StoredPreferencesTest, OperatesOnTheInstalledStore) {
    StoredPreferences::Use(&store);
    ASSERT_EQ(StoredPreferences::Current(), &store);

    StoredPreferences::SetInt("STAGE", 4);
    StoredPreferences::SetString("SETTINGS", "{}");

    // Read from the store directly, so a value kept only inside StoredPreferences would not pass.
    EXPECT_EQ(store.GetInt("STAGE"), 4);
    EXPECT_EQ(store.GetString("SETTINGS"), "{}");
    EXPECT_EQ(StoredPreferences::GetInt("STAGE"), 4);
    EXPECT_EQ(StoredPreferences::GetInt("COINS", 9), 9);
    EXPECT_EQ(StoredPreferences::GetString("SETTINGS"), "{}");
    EXPECT_TRUE(StoredPreferences::HasKey("STAGE"));

    StoredPreferences::DeleteKey("STAGE");
    EXPECT_FALSE(store.HasKey("STAGE"));
    StoredPreferences::DeleteAll();
    EXPECT_FALSE(store.HasKey("SETTINGS"));
}

TEST_F(StoredPreferencesTest, UsingItWithoutAStoreIsAnInvalidOperation) {
    // Installing a store first shows that null really removes it, whatever state the test began
    // with.
    StoredPreferences::Use(&store);
    StoredPreferences::Use(nullptr);

    EXPECT_EQ(StoredPreferences::Current(), nullptr);
    EXPECT_THAT([] { StoredPreferences::GetInt("STAGE"); },
                ::testing::ThrowsMessage<InvalidOperationError>(::testing::HasSubstr("StoredPreferences::Use")));
    EXPECT_THROW(StoredPreferences::SetString("SETTINGS", "{}"), InvalidOperationError);
    EXPECT_THROW(StoredPreferences::DeleteAll(), InvalidOperationError);
}

}  // namespace
}  // namespace engine
