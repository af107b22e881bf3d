#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/SdlMixerOutput.h"

namespace audio::testing {

namespace {

const std::filesystem::path kAudio = std::filesystem::path(KARVOLD_SOURCE_DIR) / "assets" / "Audio";

// The window's output opens on SDL's device-less driver when no other is chosen, plays the shipped sounds and a
// file that is no sound without failing, and closes.
TEST(SdlMixerOutputTest, OpensPlaysAndCloses) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string problem;
    std::unique_ptr<SdlMixerOutput> output = SdlMixerOutput::Open(problem);
    if (!output)
        GTEST_SKIP() << "no audio output opens here: " << problem;
    output->PlayVoice(1, kAudio / "Sounds" / "click.wav", 0.5f);
    output->SetVoiceVolume(1, 0.25f);
    output->PlayVoice(2, kAudio / "Game.audio.json", 1);
    output->PlayMusic(kAudio / "Music" / "lobby.wav", 1);
    output->SetMusicVolume(0.5f);
    output->StopVoice(1);
    output->StopVoice(2);
    output->StopMusic();
    output.reset();
    // The subsystem closed with it, so it opens again.
    output = SdlMixerOutput::Open(problem);
    EXPECT_NE(output, nullptr) << problem;
}

}  // namespace

}  // namespace audio::testing
