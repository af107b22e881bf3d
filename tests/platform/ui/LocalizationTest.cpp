/*
 * Tests the static access point to one installed localisation table. Use stores a pointer to the
 * caller's table, and the other calls pass through to it, so they need a table installed first.
 */
#include "platform/ui/Localization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Errors.h"

namespace toolkit {
namespace {

TEST(Localization, OperatesOnTheInstalledTable) {
    LocalizationTable table = LocalizationTable::Parse("KEY,RU,EN\nWIN,Победа {0},Victory {0}\n", "texts.csv");
    Localization::Use(&table);
    ASSERT_EQ(Localization::Current(), &table);

    Localization::SetLanguage("EN");
    // The language belongs to the table, so switching it here changes the table itself.
    EXPECT_EQ(table.Language(), "EN");
    EXPECT_EQ(Localization::Language(), "EN");
    EXPECT_EQ(Localization::Get("WIN"), "Victory {0}");
    EXPECT_EQ(Localization::Format("WIN", 2), "Victory 2");
    EXPECT_EQ(Localization::KnownLanguages(), (std::vector<std::string>{"RU", "EN"}));

    // The table is a local variable, so it is uninstalled before it goes out of scope and leaves a
    // dangling pointer.
    Localization::Use(nullptr);
}

TEST(Localization, UsingItWithoutATableIsAnInvalidOperation) {
    Localization::Use(nullptr);
    EXPECT_EQ(Localization::Current(), nullptr);
    EXPECT_THAT([] { Localization::Get("WIN"); },
                ::testing::ThrowsMessage<engine::InvalidOperationError>(::testing::HasSubstr("Localization::Use")));
    EXPECT_THROW(Localization::SetLanguage("EN"), engine::InvalidOperationError);
    EXPECT_THROW(Localization::Format("WIN", 1), engine::InvalidOperationError);
}

}  // namespace
}  // namespace toolkit
