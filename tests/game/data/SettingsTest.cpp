/*
 * Checks the game settings through their static accessors: where the first values come from, what
 * a write stores and which channel it raises. The values load from the SETTINGS record on first
 * use and stay loaded until Unload, so the fixture unloads before and after each test, and NewRun
 * unloads before it restarts. Once a component is placed, writes raise its channels, and Heard
 * records what arrives in order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/events/Channels.h"
#include "game/data/Settings.h"
#include "platform/engine/Log.h"
#include "tests/game/data/DataFixture.h"

namespace Project_Karvold::testing {
namespace {

using TorvaneInt::EventSystem::BoolEvent;
using TorvaneInt::EventSystem::StringEvent;

struct Heard {
    void Bool(engine::Object* sender, const bool& value) { bools.push_back({sender, value}); }
    void Text(engine::Object* sender, const std::string& value) {
        texts.push_back(value);
        senders.push_back(sender);
        // Read while the event is being delivered, because a look after SetLanguage has returned
        // could not tell whether the table or the channel came first.
        tableLanguage = toolkit::Localization::Language();
    }
    std::vector<std::pair<engine::Object*, bool>> bools;
    std::vector<std::string> texts;
    std::vector<engine::Object*> senders;
    std::string tableLanguage;
};

class SettingsTest : public DataFixture {
protected:
    // LC_ALL and LC_MESSAGES outrank LANG in the POSIX order, so both are cleared to let LANG
    // alone decide the device language. Ukrainian gives RU, the default that the later tests count
    // on.
    void SetUp() override {
        DataFixture::SetUp();
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", "uk_UA.UTF-8", 1);
        Settings::Unload();
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this, so it is replaced before the fixture goes away.
        engine::Log::SetSink({});
        Settings::Unload();
        DataFixture::TearDown();
    }
    // The scene's settings component, wired to this test's channels.
    Settings& PlaceSettings() {
        auto& s = world().CreateSceneObject("Settings").AddComponent<Settings>();
        testing_support::SetField<BoolEvent*>(s, "_onChangeSound", &sound);
        testing_support::SetField<BoolEvent*>(s, "_onChangeMusic", &music);
        testing_support::SetField<StringEvent*>(s, "_onChangeLanguage", &language);
        // Sound and music share one handler and one list, so the size of bools counts the writes
        // to both.
        sound.Subscribe(BoolEvent::Handler::Of<&Heard::Bool>(&heard));
        music.Subscribe(BoolEvent::Handler::Of<&Heard::Bool>(&heard));
        language.Subscribe(StringEvent::Handler::Of<&Heard::Text>(&heard));
        return s;
    }
    void NewRun() {
        Settings::Unload();
        Restart();
    }

    BoolEvent sound, music;
    StringEvent language;
    Heard heard;
    std::vector<std::string> logged;
};

TEST_F(SettingsTest, FirstRunTakesTheDeviceLanguageAndStoresNothing) {
    struct Case {
        const char* lang;
        const char* key;
    };
    for (const Case c : {Case{"uk_UA.UTF-8", "RU"}, Case{"be_BY.UTF-8", "RU"}, Case{"de_DE.UTF-8", "EN"}}) {
        ::setenv("LANG", c.lang, 1);
        // Without this the first case's language would stay loaded and the new LANG would not be
        // looked at.
        Settings::Unload();
        EXPECT_EQ(Settings::Language(), c.key) << c.lang;
        EXPECT_TRUE(Settings::Sound());
        EXPECT_TRUE(Settings::Music());
        EXPECT_EQ(toolkit::Localization::Language(), c.key);
    }
    EXPECT_FALSE(engine::StoredPreferences::HasKey("SETTINGS"));
}

TEST_F(SettingsTest, EveryWriteRaisesItsChannelAndStoresTheRecord) {
    Settings& s = PlaceSettings();
    engine->RunFrame();  // the component's first frame loads the settings
    Settings::SetSound(false);
    EXPECT_EQ(engine::StoredPreferences::GetString("SETTINGS"), R"({"Sound":false,"Music":true,"Language":"RU"})");
    ASSERT_EQ(heard.bools.size(), 1u);
    EXPECT_EQ(heard.bools[0], (std::pair<engine::Object*, bool>{&s, false}));

    Settings::SetMusic(true);
    EXPECT_EQ(heard.bools.size(), 2u) << "writing the current value still raises the channel";

    Settings::SetLanguage("EN");
    EXPECT_EQ(heard.texts, std::vector<std::string>{"EN"});
    EXPECT_EQ(heard.tableLanguage, "EN") << "the table switches before the channel is raised";
    EXPECT_EQ(engine::StoredPreferences::GetString("SETTINGS"), R"({"Sound":false,"Music":true,"Language":"EN"})");

    // LANG still names Ukrainian, which would give RU, so EN can only have come from the stored
    // record.
    NewRun();
    EXPECT_EQ(Settings::Language(), "EN") << "the stored record wins over the device language";
    EXPECT_FALSE(Settings::Sound());
}

TEST_F(SettingsTest, ADamagedRecordGivesTheDefaultsAndStaysUntilTheNextChange) {
    engine::StoredPreferences::SetString("SETTINGS", "{\"Sound\":fal");
    EXPECT_TRUE(Settings::Sound());
    EXPECT_EQ(Settings::Language(), "RU");
    EXPECT_EQ(engine::StoredPreferences::GetString("SETTINGS"), "{\"Sound\":fal") << "nothing is overwritten by a read";
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find("SETTINGS"), std::string::npos);

    // The write stores the whole record, so the defaults already loaded for Sound and Language
    // replace the damaged text together with the changed Music.
    PlaceSettings();
    Settings::SetMusic(false);
    EXPECT_EQ(engine::StoredPreferences::GetString("SETTINGS"), R"({"Sound":true,"Music":false,"Language":"RU"})");
}

}  // namespace
}  // namespace Project_Karvold::testing
