#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace audio {

// The output of a game that runs in a window: SDL_mixer on SDL's audio subsystem, which it opens and closes itself
// (SDL may be initialised by the window as well; each subsystem is counted). Sound files are read once and kept for
// the life of the output. Files that do not load are logged once each and stay silent.
class SdlMixerOutput : public AudioOutput {
public:
    // The opened output, or null with `problem` saying why (no audio device, e.g.). SDL_AUDIODRIVER chooses the
    // driver as usual; "dummy" opens without a device.
    static std::unique_ptr<SdlMixerOutput> Open(std::string& problem);
    // Whether the machine has anything to play sound on: an ALSA card listed in `cardsFile` (/proc/asound/cards), or
    // a sound server's socket in `runtimeFolder` ($XDG_RUNTIME_DIR: pulse/native, pipewire-0). Asked before SDL
    // opens its audio, whose ALSA and sound server libraries print their failures to the terminal.
    static bool AnySoundDevice(const std::filesystem::path& cardsFile, const std::filesystem::path& runtimeFolder);
    // What Open gives as the problem when there is none.
    static constexpr const char* NO_SOUND_DEVICE = "no sound device: playing silently";
    ~SdlMixerOutput() override;
    SdlMixerOutput(const SdlMixerOutput&) = delete;
    SdlMixerOutput& operator=(const SdlMixerOutput&) = delete;

    void PlayVoice(VoiceId id, const std::filesystem::path& file, float volume) override;
    void SetVoiceVolume(VoiceId id, float volume) override;
    void StopVoice(VoiceId id) override;
    void PlayMusic(const std::filesystem::path& file, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;

    // Sounds that can play at the same time; one more takes the channel of the oldest.
    static constexpr int CHANNELS = 16;

private:
    struct State;
    explicit SdlMixerOutput(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace audio
