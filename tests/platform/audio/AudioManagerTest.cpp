/*
 * Drives the AudioManager through its fades, buses, sounds and playlists, and reads the result
 * both from the manager and from the silent output it plays on. The tests advance the virtual
 * clock by the known lengths of the configured sounds and tracks, so the moment at which something
 * ends or changes is fixed. What is heard is a product of volumes, so many checks compare a voice
 * on the output with the bus or playlist behind it. The last test uses a silent output alone and
 * bounds what it remembers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/Errors.h"
#include "tests/platform/audio/AudioFixture.h"

namespace audio::testing {

namespace {

class AudioManagerTest : public AudioFixture {
protected:
    // The volume the output plays the file's voice at; -1 when none sounds.
    float VoiceVolume(const std::filesystem::path& file) const {
        for (const auto& [id, voice] : out->voices())
            if (voice.file == file)
                return voice.volume;
        // Kept apart from 0, which is the volume of a voice that still plays on a muted bus.
        return -1;
    }
};

// The options of a bus fade and what must hold once it is over. The two options default to false,
// so a case names only the one it switches on.
struct BusFadeCase {
    const char* name;
    bool stopAfterFade = false;
    bool resetVolumeAfterFade = false;
    float volumeAfter;
    int boomsAfter;
};

TEST_F(AudioManagerTest, ABusFadesOverItsSecondsAndEndsAsItsOptionsSay) {
    const BusFadeCase cases[] = {
        {.name = "plain", .volumeAfter = 0.1f, .boomsAfter = 1},
        {.name = "stop after", .stopAfterFade = true, .volumeAfter = 0.1f, .boomsAfter = 0},
        {.name = "reset after", .resetVolumeAfterFade = true, .volumeAfter = 0.5f, .boomsAfter = 1},
    };
    for (const BusFadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Configuring again puts the FX bus back to 0.5, the volume from which each case expects
        // to fade.
        manager->Configure(Configuration());
        manager->PlaySound("boom");
        int completions = 0;
        manager->FadeBusToVolume("FX", 0.1f, 0.2f, {[&] { ++completions; }, c.stopAfterFade, c.resetVolumeAfterFade});
        // Half of the fade's 0.2 seconds: the way from 0.5 to 0.1 is half done, which gives 0.3.
        // The sound's own volume is 1, so its voice is at 0.3 as well.
        Run(0.1);
        EXPECT_NEAR(manager->BusVolume("FX"), 0.3f, 1e-4);
        EXPECT_NEAR(VoiceVolume("boom.wav"), 0.3f, 1e-4) << "a sound plays at its own volume times its bus's";
        EXPECT_TRUE(manager->IsBusFading("FX"));
        EXPECT_EQ(completions, 0);
        // Only 0.2 seconds have passed by now and the boom lasts 0.3, so it is still counted
        // unless the fade itself stopped it.
        Run(0.1);
        EXPECT_FALSE(manager->IsBusFading("FX"));
        EXPECT_NEAR(manager->BusVolume("FX"), c.volumeAfter, 1e-5);
        EXPECT_EQ(manager->PlayingCount("boom"), c.boomsAfter);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(manager->BusVolume("UI"), 1);
    }
}

TEST_F(AudioManagerTest, ANewFadeReplacesTheOneUnderWayWhoseCompletionNeverComes) {
    int firstDone = 0;
    manager->FadeBusToVolume("UI", 0, 0.5f, {[&] { ++firstDone; }});
    Run(0.25);
    // Replaces the first fade halfway through its half second. The run that follows is longer than
    // both fades together, so a completion still pending would have shown itself.
    manager->FadeBusToVolume("UI", 1, 0.25f);
    Run(1);
    EXPECT_EQ(manager->BusVolume("UI"), 1);
    EXPECT_EQ(firstDone, 0);
    // Zero seconds take effect at once.
    manager->FadeBusToVolume("UI", 0.25f, 0);
    // Read without running a frame in between.
    EXPECT_EQ(manager->BusVolume("UI"), 0.25f);
    EXPECT_FALSE(manager->IsBusFading("UI"));
}

TEST_F(AudioManagerTest, BadNamesVolumesAndTimesAreArgumentErrors) {
    EXPECT_THROW(manager->FadeBusToVolume("Voice", 1, 1), engine::ArgumentError);
    EXPECT_THROW(manager->FadeBusToVolume("UI", 1.5f, 1), engine::ArgumentError);
    // NaN is neither below nor above any limit, so a simple range comparison would not catch it.
    EXPECT_THROW(manager->FadeBusToVolume("UI", 1, std::numeric_limits<float>::quiet_NaN()), engine::ArgumentError);
    EXPECT_THROW(manager->FadeAllPlaylistsToVolume(-0.1f, 1), engine::ArgumentError);
    EXPECT_THROW(manager->ChangePlaylist("battle"), engine::ArgumentError);
    EXPECT_THROW(manager->PlaySound("roar"), engine::ArgumentError);
    // The refused calls must have had no effect: no sound was started and no music plays.
    EXPECT_TRUE(out->played().empty());
    EXPECT_FALSE(manager->IsMusicPlaying());
}

TEST_F(AudioManagerTest, SoundsPlayForTheirLengthOnTheirBusWhichMutesAndStopsThem) {
    manager->PlaySound("click");
    manager->PlaySound("boom");
    ASSERT_EQ(out->voices().size(), 2u);
    // Both come to 0.5, but by different ways: the click is 0.5 on a bus at 1, the boom is 1 on a
    // bus at 0.5.
    EXPECT_FLOAT_EQ(VoiceVolume("click.wav"), 0.5f);
    EXPECT_FLOAT_EQ(VoiceVolume("boom.wav"), 0.5f);
    manager->SetBusMuted("FX", true);
    EXPECT_EQ(VoiceVolume("boom.wav"), 0);
    EXPECT_EQ(manager->PlayingCount("boom"), 1) << "a muted bus plays on unheard";
    // Exactly the length of the click. The boom has 0.2 seconds left, so the count of 0 after
    // StopBus is due to the stop.
    Run(0.1);
    EXPECT_EQ(manager->PlayingCount("click"), 0);
    EXPECT_EQ(manager->PlayingCount("boom"), 1);
    manager->StopBus("FX");
    EXPECT_EQ(manager->PlayingCount("boom"), 0);
    EXPECT_TRUE(out->voices().empty());
    // The record of played files keeps both sounds after their voices are gone.
    EXPECT_EQ(out->played().size(), 2u);
}

TEST_F(AudioManagerTest, APlaylistPlaysItsTracksInTurnAndLoopsOrStops) {
    manager->ChangePlaylist("lobby");
    EXPECT_EQ(manager->CurrentPlaylist(), "lobby");
    EXPECT_EQ(manager->CurrentTrack(), 0);
    // The first track lasts 1 second and the second 0.5, so the playlist is back at its start
    // after 1.5 seconds.
    Run(1);
    EXPECT_EQ(manager->CurrentTrack(), 1);
    Run(0.5);
    EXPECT_EQ(manager->CurrentTrack(), 0) << "a looping playlist starts again";
    manager->ChangePlaylist("once");
    Run(0.5);
    EXPECT_FALSE(manager->IsMusicPlaying());
    EXPECT_FALSE(out->music().has_value());
    // The second "a.wav" comes from the loop. Nothing follows "c.wav", because its playlist does
    // not loop.
    const std::vector<std::filesystem::path> started{"a.wav", "b.wav", "a.wav", "c.wav"};
    EXPECT_EQ(out->tracksStarted(), started);
}

TEST_F(AudioManagerTest, EveryPlaylistFadesAndTheMusicFollowsTheCurrentOne) {
    manager->ChangePlaylist("lobby");
    manager->FadeAllPlaylistsToVolume(0, 0.5f);
    Run(0.25);
    EXPECT_NEAR(manager->PlaylistVolume("lobby"), 0.5f, 1e-4);
    // This playlist is not playing, yet its volume fades along with the other.
    EXPECT_NEAR(manager->PlaylistVolume("once"), 0.5f, 1e-4);
    EXPECT_NEAR(out->music()->volume, 0.5f, 1e-4);
    Run(0.25);
    EXPECT_FALSE(manager->IsPlaylistFading("once"));
    EXPECT_EQ(out->music()->volume, 0);
    // A new playlist starts at the volume its fades left it.
    manager->ChangePlaylist("once");
    EXPECT_EQ(out->music()->file, "c.wav");
    EXPECT_EQ(out->music()->volume, 0);
}

TEST_F(AudioManagerTest, TheSceneWithoutAManagerIsAnInvalidOperation) {
    EXPECT_EQ(&AudioManager::In(world), manager);
    world.ClearScene();
    // Clearing the scene leaves the destruction pending; the flush completes it. From here on the
    // fixture's manager pointer must not be used.
    world.FlushDestroyed();
    EXPECT_THROW(AudioManager::In(world), engine::InvalidOperationError);
}

}  // namespace

// Hours of headless play start tens of thousands of sounds: the silent output keeps only what sounds now and its
// latest records, the newest last, and still counts every voice.
TEST(SilentOutputTest, KeepsWhatSoundsNowAndABoundedRecord) {
    SilentOutput out;
    constexpr int kPlays = 10000;
    for (int i = 0; i < kPlays; ++i) {
        const std::filesystem::path file = std::to_string(i) + ".wav";
        out.PlayVoice(static_cast<VoiceId>(i), file, 1);
        out.StopVoice(static_cast<VoiceId>(i));
        out.PlayMusic(file, 1);
    }
    // The ids in the loop end at 9999, so this one is new. The voice is not stopped and is the
    // only one left sounding.
    out.PlayVoice(kPlays, "last.wav", 1);
    EXPECT_EQ(out.voices().size(), 1u);
    EXPECT_EQ(out.playedCount(), static_cast<std::size_t>(kPlays + 1));
    // The lower bound leaves room to drop old entries in blocks, up to half the limit at a time,
    // instead of one for each new entry.
    for (const auto* record : {&out.played(), &out.tracksStarted()}) {
        EXPECT_LE(record->size(), SilentOutput::RECORD_LIMIT);
        EXPECT_GE(record->size(), SilentOutput::RECORD_LIMIT / 2);
    }
    EXPECT_EQ(out.played().back(), "last.wav");
    // The entry before the newest is "9999.wav", the last file of the loop, so the latest records
    // are in order and without gaps.
    EXPECT_EQ(out.played()[out.played().size() - 2], std::to_string(kPlays - 1) + ".wav");
    // The last voice was not played as music, so the record of tracks still ends with the loop's
    // last file.
    EXPECT_EQ(out.tracksStarted().back(), std::to_string(kPlays - 1) + ".wav");
}

}  // namespace audio::testing
