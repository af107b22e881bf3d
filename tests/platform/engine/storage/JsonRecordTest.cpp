/*
 * Checks the mapping between plain structs and JSON text in both directions, including the exact
 * error messages. Each struct is registered once with KARVOLD_JSON_RECORD, after which ToJson and
 * FromJson work on it and on records nested in it. This include has to stay first: the check below
 * it proves something only while no other header could have brought the JSON library in.
 */
#include "platform/engine/storage/JsonRecord.h"

// Game headers declare their records with this header: it must not bring the JSON library with it.
#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "JsonRecord.h includes the JSON library"
#endif

#include <cstdint>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Shaped like the game's stored settings; the names are not in alphabetical order on purpose.
struct SettingsRecord {
    bool Sound = true;
    bool Music = true;
    std::string Language;
};
KARVOLD_JSON_RECORD(SettingsRecord, Sound, Music, Language)

struct Window {
    int Width = 0;
    float Scale = 1.0f;
    SettingsRecord Settings;
};
// A field may itself be a record. Errors inside it are reported with the path to the field, such
// as Settings.Sound.
KARVOLD_JSON_RECORD(Window, Width, Scale, Settings)

TEST(JsonRecord, WritesFieldsInDeclaredOrderCompactly) {
    EXPECT_EQ(JsonRecord::ToJson(SettingsRecord{true, false, "RU"}), R"({"Sound":true,"Music":false,"Language":"RU"})");
    EXPECT_EQ(JsonRecord::ToJson(Window{640, 1.5f, {false, true, "EN"}}),
              R"({"Width":640,"Scale":1.5,"Settings":{"Sound":false,"Music":true,"Language":"EN"}})");
}

TEST(JsonRecord, ReadsBackWhatItWrote) {
    const SettingsRecord read =
        JsonRecord::FromJson<SettingsRecord>(JsonRecord::ToJson(SettingsRecord{false, true, "Русский"}));
    EXPECT_FALSE(read.Sound);
    EXPECT_TRUE(read.Music);
    EXPECT_EQ(read.Language, "Русский");
}

// A field absent from the text keeps its member initialiser, so Sound stays true, and the unknown
// Volume raises no error. Texts stored with a different set of fields therefore still load.
TEST(JsonRecord, MissingFieldsKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    const SettingsRecord read = JsonRecord::FromJson<SettingsRecord>(R"({"Music":false,"Volume":3})");
    EXPECT_TRUE(read.Sound);
    EXPECT_FALSE(read.Music);
    EXPECT_EQ(read.Language, "");
}

// Syntax errors give a position and misfits give the field's path. Columns count from 1: in
// {"Sound":tru} the closing brace is character 13, and for a text that ends too early the column
// is one past its end. In the nested case the brackets start at column 10. The outer object is
// level 1, so columns 10 to 264 reach level 256 and column 265 is the first one too deep.
TEST(JsonRecord, TextThatDoesNotFitIsAFormatErrorNamingTheField) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "bad JSON at line 1, column 1: syntax error"},
        {"{\"Sound\":tru}", "bad JSON at line 1, column 13: syntax error"},
        {"{\"Sound\":true", "bad JSON at line 1, column 14: syntax error"},
        {"[true,false,\"RU\"]", "expected an object of named fields"},
        {"{\"Width\":1e309}", "bad JSON at line 1, column 10: the number 1e309 is outside the range of a double"},
        {"{\"Width\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "bad JSON at line 1, column 265: nested deeper than 256 levels"},
        {"{\"Width\":2147483648}", "Width: expected an integer from -2147483648 to 2147483647"},
        {"{\"Width\":1.5}", "Width: expected an integer from -2147483648 to 2147483647"},
        {"{\"Width\":\"640\"}", "Width: expected an integer from -2147483648 to 2147483647"},
        {"{\"Scale\":1e300}", "Scale: is out of range"},
        {"{\"Scale\":true}", "Scale: expected a number"},
        {"{\"Settings\":[]}", "Settings: expected an object of named fields"},
        {"{\"Settings\":{\"Sound\":\"yes\"}}", "Settings.Sound: expected true or false"},
        {"{\"Settings\":{\"Language\":7}}", "Settings.Language: expected a text"},
    };
    for (const auto& c : cases) {
        // The cut keeps the case with 200000 brackets from flooding the output of a failure.
        EXPECT_THAT([&] { JsonRecord::FromJson<Window>(c.text); },
                    ::testing::ThrowsMessage<FormatError>(::testing::StartsWith(c.message)))
            << c.text.substr(0, 40);
    }
}

TEST(JsonRecord, NumbersAtTheEdgesOfTheirFieldsRange) {
    // The lowest int and, below, the highest are accepted, while 2147483648 is refused in the test
    // above. 3e38 still fits a float, whose largest value is about 3.4e38.
    const Window read = JsonRecord::FromJson<Window>(R"({"Width":-2147483648,"Scale":3e38})");
    EXPECT_EQ(read.Width, INT32_MIN);
    EXPECT_FLOAT_EQ(read.Scale, 3e38f);
    EXPECT_EQ(JsonRecord::FromJson<Window>(R"({"Width":2147483647})").Width, INT32_MAX);
}

TEST(JsonRecord, TextThatIsNotUtf8CannotBeWritten) {
    EXPECT_THAT(
        [] {
            // The byte 0xff cannot occur in UTF-8. Writing fails as a whole and names the nested
            // field.
            JsonRecord::ToJson(Window{1, 1, {true, true, "\xff"}});
        },
        ::testing::ThrowsMessage<FormatError>(::testing::StrEq("Settings.Language: the text is not valid UTF-8")));
}

}  // namespace
}  // namespace engine
