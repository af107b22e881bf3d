/*
 * Checks how the audio controller turns settings and opening screens into timed volume fades and
 * playlist changes. The settings object and the controller hold the same two bool channels, so
 * SetSound and SetMusic reach the controller through them, while the tests raise the screen
 * channel themselves with a screen as the sender. RunSeconds moves time on, and the results are
 * read from the audio manager and its silent output. Where a wait is a plain number, it has to fit
 * the controller's fade time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/audio/AudioManager.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/SilentOutput.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/screens/AudioController.h"
#include "ui/screens/BattleScreen.h"
#include "ui/screens/LobbyScreen.h"

namespace Project_Karvold::UI::testing {

namespace {

constexpr float kFade = AudioController::FADING_TIME;

// The controller, the settings and an audio manager with the buses and playlists the controller names, all half
// loud to begin with, so that every fade shows which way it went; screens that only serve as senders.
class AudioControllerTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        audio::RegisterAudioTypes(engine::TypeRegistry::Instance());
        audio::AudioConfiguration config;
        config.buses = {{"UI", 0.5f}, {"FX", 0.5f}};
        config.playlists = {{"lobby", true, 0.5f, {{"lobby.wav", "lobby.wav", 10}}},
                            {"battle", true, 0.5f, {{"battle.wav", "battle.wav", 10}}}};
        manager = &world.CreateSceneObject("Audio").AddComponent<audio::AudioManager>();
        manager->Configure(config);
        // The cast from the manager's general output type gives access to the list of started
        // tracks and the music volume.
        out = dynamic_cast<audio::SilentOutput*>(&manager->output());

        auto& settings = world.CreateSceneObject("Settings").AddComponent<Settings>();
        SetField<TorvaneInt::EventSystem::BoolEvent*>(settings, "_onChangeSound", &soundChannel);
        SetField<TorvaneInt::EventSystem::BoolEvent*>(settings, "_onChangeMusic", &musicChannel);

        // The channels are set while the object is inactive, so the controller is never active
        // without them.
        engine::SceneObject& object = Inactive("AudioController");
        controller = &object.AddComponent<AudioController>();
        SetField<TorvaneInt::EventSystem::BoolEvent*>(*controller, "_onChangeSound", &soundChannel);
        SetField<TorvaneInt::EventSystem::BoolEvent*>(*controller, "_onChangeMusic", &musicChannel);
        SetField<TorvaneInt::EventSystem::EmptyEvent*>(*controller, "_onScreenOpen", &screenOpened);
        object.SetActive(true);

        lobby = &Inactive("LobbyScreen").AddComponent<LobbyScreen>();
        battle = &Inactive("BattleScreen").AddComponent<BattleScreen>();
    }

    float Bus(const char* name) const { return manager->BusVolume(name); }
    float Playlist(const char* name) const { return manager->PlaylistVolume(name); }

    TorvaneInt::EventSystem::BoolEvent soundChannel, musicChannel;
    TorvaneInt::EventSystem::EmptyEvent screenOpened;
    audio::AudioManager* manager = nullptr;
    audio::SilentOutput* out = nullptr;
    AudioController* controller = nullptr;
    LobbyScreen* lobby = nullptr;
    BattleScreen* battle = nullptr;
};

struct SettingCase {
    const char* name;
    bool music;
    bool sound;
};

TEST_F(AudioControllerTest, InitializeFadesMusicAndBothBusesToTheStoredSettings) {
    // Music and sound are opposite in both cases, so a controller that swapped the two would fail.
    const SettingCase cases[] = {
        {.name = "music off, sound on", .music = false, .sound = true},
        {.name = "music on, sound off", .music = true, .sound = false},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the volumes at 0 or 1; both kinds go back to one half so that the
        // second case also has a way to go in either direction.
        for (const char* bus : {"UI", "FX"})
            manager->SetBusVolume(bus, 0.5f);
        manager->FadeAllPlaylistsToVolume(0.5f, 0);
        // Stored as a previous run left them: no channel is raised, only Initialize can apply them.
        engine::StoredPreferences::SetString(std::string(Settings::SETTINGS_DATA_KEY),
                                             std::string("{\"Sound\":") + (c.sound ? "true" : "false") + ",\"Music\":" +
                                                 (c.music ? "true" : "false") + ",\"Language\":\"EN\"}");
        // Drops the settings held in memory, so that the next read takes the string just stored.
        Settings::Unload();

        controller->Initialize();
        RunSeconds(kFade / 2);
        for (const char* bus : {"UI", "FX"}) {
            // Halfway through an even fade from 0.5, the volume is 0.75 on the way to 1 and 0.25
            // on the way to 0. The tolerance of 0.02 absorbs the frame steps; the end values below
            // are compared exactly.
            EXPECT_NEAR(Bus(bus), c.sound ? 0.75f : 0.25f, 0.02f) << bus;
            EXPECT_TRUE(manager->IsBusFading(bus));
        }
        EXPECT_NEAR(Playlist("battle"), c.music ? 0.75f : 0.25f, 0.02f);
        RunSeconds(kFade / 2);
        for (const char* bus : {"UI", "FX"})
            EXPECT_EQ(Bus(bus), c.sound ? 1 : 0) << bus;
        for (const char* playlist : {"lobby", "battle"})
            EXPECT_EQ(Playlist(playlist), c.music ? 1 : 0) << playlist;
    }
}

TEST_F(AudioControllerTest, TheSoundSettingMovesBothBusesAndTheMusicSettingThePlaylistsOnly) {
    Settings::SetSound(false);
    RunSeconds(kFade);
    EXPECT_EQ(Bus("UI"), 0);
    EXPECT_EQ(Bus("FX"), 0);
    // The playlist still has its starting volume, so the sound setting has not touched it.
    EXPECT_EQ(Playlist("lobby"), 0.5f);

    Settings::SetMusic(false);
    RunSeconds(kFade);
    EXPECT_EQ(Playlist("lobby"), 0);
    EXPECT_EQ(Playlist("battle"), 0);
    EXPECT_EQ(Bus("UI"), 0);
}

TEST_F(AudioControllerTest, TheOpeningScreenPicksThePlaylistAfterTheFadeOut) {
    screenOpened.Invoke(lobby);
    EXPECT_TRUE(controller->IsChangingPlaylist());
    RunSeconds(kFade / 2);
    EXPECT_LT(Playlist("lobby"), 0.5f);
    EXPECT_TRUE(manager->CurrentPlaylist().empty()) << "the change waits for the fade-out";
    RunSeconds(kFade / 2);
    EXPECT_EQ(manager->CurrentPlaylist(), "lobby");
    EXPECT_TRUE(manager->IsMusicPlaying());
    EXPECT_FALSE(controller->IsChangingPlaylist());
    // A second fade time covers the fade-in, which ends at 1 and not at the 0.5 the playlist began
    // with.
    RunSeconds(kFade);
    EXPECT_EQ(Playlist("lobby"), 1);
    EXPECT_EQ(out->music()->volume, 1);

    // Any other sender, or none, leaves the music alone.
    screenOpened.Invoke(&Inactive("Form"));
    screenOpened.Invoke(nullptr);
    // Two fade times would hold a whole fade-out and fade-in, so a change started by either sender
    // would have come through by now.
    RunSeconds(kFade * 2);
    EXPECT_EQ(manager->CurrentPlaylist(), "lobby");
    EXPECT_EQ(Playlist("lobby"), 1);
    // Counts starts because a restart of the same playlist could leave both its name and its
    // volume as they were.
    EXPECT_EQ(out->tracksStarted().size(), 1u);
}

TEST_F(AudioControllerTest, OfTwoScreensOpenedWithinTheFadeOnlyTheSecondsPlaylistStarts) {
    screenOpened.Invoke(lobby);
    // The half-second steps need a fade longer than 0.5 s and no longer than 1 s. At 1.0 s the
    // first change would be due but was stopped; the second, begun at 0.5 s, is still waiting and
    // comes through by 1.5 s.
    RunSeconds(0.5);
    screenOpened.Invoke(battle);
    RunSeconds(0.5);
    EXPECT_TRUE(manager->CurrentPlaylist().empty()) << "the first change was stopped";
    RunSeconds(0.5);
    EXPECT_EQ(manager->CurrentPlaylist(), "battle");
    RunSeconds(2);
    EXPECT_EQ(out->tracksStarted(), std::vector<std::filesystem::path>{"battle.wav"});
}

// In each case volumeAfter follows musicDuringWait and not musicBefore.
struct MusicDuringChangeCase {
    const char* name;
    bool musicBefore;
    bool musicDuringWait;
    float volumeAfter;
};

TEST_F(AudioControllerTest, TheNewPlaylistFadesInToTheMusicSettingOfTheMomentItStarts) {
    const MusicDuringChangeCase cases[] = {
        {.name = "music off all along", .musicBefore = false, .musicDuringWait = false, .volumeAfter = 0},
        {.name = "switched off during the wait", .musicBefore = true, .musicDuringWait = false, .volumeAfter = 0},
        {.name = "switched on during the wait", .musicBefore = false, .musicDuringWait = true, .volumeAfter = 1},
    };
    for (const MusicDuringChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::SetMusic(c.musicBefore);
        // Lets the fade to the first setting end before the screen opens, so the two do not
        // overlap.
        RunSeconds(kFade);
        screenOpened.Invoke(battle);
        RunSeconds(0.4);
        Settings::SetMusic(c.musicDuringWait);
        // Together with the 0.4 s above, this ends 0.9 s after the playlist change is due, which
        // leaves the fade-in time to finish.
        RunSeconds(0.4 + kFade + 0.1);
        EXPECT_EQ(manager->CurrentPlaylist(), "battle") << "the playlist changes whatever the setting";
        EXPECT_TRUE(manager->IsMusicPlaying());
        EXPECT_EQ(Playlist("battle"), c.volumeAfter);
    }
}

}  // namespace

}  // namespace Project_Karvold::UI::testing
