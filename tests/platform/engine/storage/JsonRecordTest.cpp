#include "platform/engine/storage/JsonRecord.h"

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

TEST(JsonRecord, MissingFieldsKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    const SettingsRecord read = JsonRecord::FromJson<SettingsRecord>(R"({"Music":false,"Volume":3})");
    EXPECT_TRUE(read.Sound);
    EXPECT_FALSE(read.Music);
    EXPECT_EQ(read.Language, "");
}

TEST(JsonRecord, TextThatDoesNotFitIsAFormatErrorWithTheReadersMessage) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "parse error"},
        {"{\"Sound\":tru}", "parse error"},
        {"{\"Sound\":true", "parse error"},
        {"[true,false,\"RU\"]", "type_error"},
        {"{\"Sound\":\"yes\"}", "type must be boolean"},
        {"{\"Language\":7}", "type must be string"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT([&] { JsonRecord::FromJson<SettingsRecord>(c.text); },
                    ::testing::ThrowsMessage<FormatError>(::testing::HasSubstr(c.message)))
            << c.text;
    }
}

TEST(JsonRecord, TextThatIsNotUtf8CannotBeWritten) {
    EXPECT_THROW(JsonRecord::ToJson(SettingsRecord{true, true, "\xff"}), FormatError);
}

}  // namespace
}  // namespace engine
