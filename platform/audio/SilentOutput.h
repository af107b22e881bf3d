#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace audio {

// The output of headless runs and tests: nothing is heard, and everything that would be is kept to be read.
class SilentOutput : public AudioOutput {
public:
    struct Voice {
        std::filesystem::path file;
        float volume = 0;
    };
    struct Music {
        std::filesystem::path file;
        float volume = 0;
    };

    void PlayVoice(VoiceId id, const std::filesystem::path& file, float volume) override;
    void SetVoiceVolume(VoiceId id, float volume) override;
    void StopVoice(VoiceId id) override;
    void PlayMusic(const std::filesystem::path& file, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;

    // The voices sounding now, by id.
    const std::map<VoiceId, Voice>& voices() const { return voices_; }
    // Every file a voice played, in order, for as long as this output lives.
    const std::vector<std::filesystem::path>& played() const { return played_; }
    // The track sounding now, if any.
    const std::optional<Music>& music() const { return music_; }
    // Every track started, in order.
    const std::vector<std::filesystem::path>& tracksStarted() const { return tracksStarted_; }

private:
    std::map<VoiceId, Voice> voices_;
    std::vector<std::filesystem::path> played_;
    std::optional<Music> music_;
    std::vector<std::filesystem::path> tracksStarted_;
};

}  // namespace audio
