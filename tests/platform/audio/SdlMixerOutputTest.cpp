#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// A machine with neither a sound card nor a sound server's socket opens no audio at all, so that the libraries
// under SDL print nothing; either one is enough to try.
TEST(SdlMixerOutputTest, TellsWhetherTheMachineHasAnythingToPlaySoundOn) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("karvold-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "run" / "pulse");
    const std::filesystem::path none = folder / "none";
    const std::filesystem::path one = folder / "one";
    std::ofstream(none) << "--- no soundcards ---\n";
    std::ofstream(one) << " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n";
    EXPECT_FALSE(SdlMixerOutput::AnySoundDevice(none, ""));
    EXPECT_FALSE(SdlMixerOutput::AnySoundDevice(folder / "missing", folder / "run"));
    EXPECT_TRUE(SdlMixerOutput::AnySoundDevice(one, ""));
    // A sound server's socket, as PulseAudio leaves it in the runtime folder.
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (folder / "run" / "pulse" / "native").string();
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_TRUE(SdlMixerOutput::AnySoundDevice(none, folder / "run"));
    ::close(server);
    std::filesystem::remove_all(folder);
}

}  // namespace

}  // namespace audio::testing
