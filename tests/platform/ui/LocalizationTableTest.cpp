/*
 * Exercises a table that maps keys to texts in several languages, loaded from fixture files or
 * parsed from strings. A header row names the languages, one of them is current, and Get and
 * Format look texts up in it. Wrong content raises a FormatError with source and line, while an
 * unknown language or an unreadable file raises an ArgumentError. A missing key is no error: the
 * key itself is shown and a warning logged.
 */
#include "platform/ui/LocalizationTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Errors.h"
#include "tests/platform/engine/storage/StorageTestSupport.h"

namespace toolkit {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Property;
using ::testing::StrEq;
using ::testing::Throws;
using ::testing::ThrowsMessage;

std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(KARVOLD_SOURCE_DIR) / "tests/platform/ui/fixtures" / name;
}

TEST(LocalizationTable, GivesTheTextInTheCurrentLanguage) {
    LocalizationTable table = LocalizationTable::Load(Fixture("localization.csv"));
    EXPECT_EQ(table.KnownLanguages(), (std::vector<std::string>{"RU", "EN"}));
    // The first language column is current until SetLanguage is called.
    EXPECT_EQ(table.Language(), "RU");
    EXPECT_EQ(table.Get("PLAY"), "Играть");
    EXPECT_EQ(table.Get("QUOTE"), "Он сказал: \"Вперёд\"");
    EXPECT_EQ(table.Get("TWO_LINES"), "Первая\nвторая");

    table.SetLanguage("EN");
    EXPECT_EQ(table.Language(), "EN");
    EXPECT_EQ(table.Get("PLAY"), "Play");
    // Get returns the pattern untouched; only Format fills the placeholders.
    EXPECT_EQ(table.Get("GREETING"), "Hello, {0}!");
    EXPECT_EQ(table.Get("TWO_LINES"), "First\nsecond");
    EXPECT_TRUE(table.HasKey("SCORE"));
    // Keys are case-sensitive, and "Play" is a text of the table rather than a key.
    EXPECT_FALSE(table.HasKey("Play"));
}

TEST(LocalizationTable, AnUnknownLanguageIsAnArgumentErrorNamingIt) {
    LocalizationTable table = LocalizationTable::Parse("KEY,RU,EN\nPLAY,Играть,Play\n", "texts.csv");
    EXPECT_THAT([&] { table.SetLanguage("DE"); },
                Throws<engine::ArgumentError>(
                    AllOf(Property(&engine::ArgumentError::Message,
                                   "Unknown language 'DE': the localisation table 'texts.csv' has RU, EN."),
                          Property(&engine::ArgumentError::ParamName, "language"))));
    EXPECT_THROW(table.SetLanguage("en"), engine::ArgumentError) << "language keys are case-sensitive";
    // Neither failed call may change the current language.
    EXPECT_EQ(table.Language(), "RU");
}

TEST(LocalizationTable, AMissingKeyShowsTheKeyAndIsLoggedOnce) {
    const LocalizationTable table = LocalizationTable::Parse("KEY,RU\nPLAY,Играть\n", "texts.csv");
    // Must be in place before the first lookup, since a key is reported only the first time it is
    // missed.
    engine::testing::LogCapture log;

    EXPECT_EQ(table.Get("BATTLE_TITLE"), "BATTLE_TITLE");
    EXPECT_EQ(table.Get("BATTLE_TITLE"), "BATTLE_TITLE");
    // The missing key serves as the pattern too, so its placeholder is filled: WIN_{0} with 3
    // gives WIN_3. This is a second key, so it brings the second log line.
    EXPECT_EQ(table.Format("WIN_{0}", 3), "WIN_3");

    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::Warning);
    EXPECT_NE(log.lines[0].second.find("'BATTLE_TITLE'"), std::string::npos) << log.lines[0].second;
    EXPECT_NE(log.lines[0].second.find("texts.csv"), std::string::npos) << log.lines[0].second;
    EXPECT_NE(log.lines[1].second.find("'WIN_{0}'"), std::string::npos) << log.lines[1].second;
}

TEST(LocalizationTable, FormatFillsPlaceholders) {
    LocalizationTable table = LocalizationTable::Load(Fixture("localization.csv"));
    EXPECT_EQ(table.Format("GREETING", "Пётр"), "Привет, Пётр!");
    EXPECT_EQ(table.Format("SCORE", 3, 10), "3 из 10");
    table.SetLanguage("EN");
    EXPECT_EQ(table.Format("SCORE", 2.5, std::string("4")), "2.5 of 4");
    // A placeholder without an argument stays as written, so a text that expects more arguments
    // than it gets still shows.
    EXPECT_EQ(table.Format("SCORE", -7), "-7 of {1}");
    EXPECT_EQ(table.Format("SCORE"), "{0} of {1}");
}

TEST(LocalizationTable, FormatTextHandlesBracesAndMissingArguments) {
    const std::vector<std::string> arguments = {"a", "b"};
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"{0} and {1}", "a and b"},
        {"{1}{0}{1}", "bab"},
        {"{2} stays", "{2} stays"},
        {"{{0}}", "{0}"},
        {"{{{0}}}", "{a}"},
        {"}} and {{", "} and {"},
        {"{x} {} { 0} {-1} {0", "{x} {} { 0} {-1} {0"},
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"{00}", "a"},
        {"lone } and {", "lone } and {"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalizationTable::FormatText(c.pattern, arguments), c.expected) << c.pattern;
    }
}

TEST(LocalizationTable, ABadFileIsAFormatErrorNamingTheFileAndLine) {
    const struct {
        const char* file;
        int line;
        const char* problem;
    } cases[] = {
        {"wrong_field_count.csv", 3, "2 fields where the header has 3"},
        {"repeated_key.csv", 4, "key 'PLAY' is already defined on line 2"},
        {"open_quote.csv", 3, "a quoted field is not closed"},
    };
    for (const auto& c : cases) {
        // Load uses the path it was given as the source name, so the expected message starts with
        // the full fixture path, then the line and the problem.
        const std::string expected = Fixture(c.file).string() + ":" + std::to_string(c.line) + ": " + c.problem;
        EXPECT_THAT([&] { LocalizationTable::Load(Fixture(c.file)); },
                    ThrowsMessage<engine::FormatError>(StrEq(expected)));
    }
}

TEST(LocalizationTable, ABadHeaderOrKeyIsAFormatError) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "texts.csv:1: the header row \"KEY,<language>,...\" is missing"},
        {"\n\nNAME,RU\n", "texts.csv:3: the header must start with KEY, not 'NAME'"},
        {"KEY\n", "texts.csv:1: the header names no language"},
        {"KEY,RU,EN,RU\n", "texts.csv:1: language 'RU' appears twice"},
        {"KEY,RU,\n", "texts.csv:1: language 2 has no name"},
        {"KEY,RU\nPLAY,Играть\n,Пусто\n", "texts.csv:3: the key is empty"},
        {"KEY,RU\n\"PLAY\nNOW\",x,y\n", "texts.csv:2: 3 fields where the header has 2"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT([&] { LocalizationTable::Parse(c.text, "texts.csv"); },
                    ThrowsMessage<engine::FormatError>(StrEq(c.message)));
    }
}

// The message must carry both the path and the system's reason, so a wrong path can be told from
// other read failures.
TEST(LocalizationTable, AFileThatCannotBeReadIsAnArgumentErrorNamingIt) {
    const auto missing = Fixture("no_such_table.csv");
    EXPECT_THAT([&] { LocalizationTable::Load(missing); },
                ThrowsMessage<engine::ArgumentError>(AllOf(HasSubstr(missing.string()), HasSubstr("No such file"))));
}

}  // namespace
}  // namespace toolkit
