#pragma once

#include <cstdint>
#include <filesystem>

namespace audio {

// Names one sound playing on an output; 0 names none.
using VoiceId = std::uint64_t;

// Where the audio manager's decisions become sound. The manager keeps every volume, fade, playlist and playing sound
// itself and times them by the engine's clock; an output only makes them heard, so a silent one runs the same game.
// Volumes are 0..1.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Plays the file once at the volume under the given id, which the manager picks. An output that cannot play it
    // stays silent for that voice; it never throws.
    virtual void PlayVoice(VoiceId id, const std::filesystem::path& file, float volume) = 0;
    virtual void SetVoiceVolume(VoiceId id, float volume) = 0;
    // Ends the voice early, or forgets it once the manager's clock says it has ended.
    virtual void StopVoice(VoiceId id) = 0;

    // One music track at a time: a new one replaces the one before, from its beginning.
    virtual void PlayMusic(const std::filesystem::path& file, float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
};

}  // namespace audio
