#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace audio {

// The output of headless runs and tests: nothing is heard, and what would be is kept to be read: what sounds now,
// and a record of the latest files started, bounded so that hours of play keep no more than a battle's worth.
class SilentOutput : public AudioOutput {
public:
    // The records hold at least the last RECORD_LIMIT / 2 files and never more than RECORD_LIMIT.
    static constexpr std::size_t RECORD_LIMIT = 1024;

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
    // The latest files a voice played, in order; playedCount() counts every one since this output was made.
    const std::vector<std::filesystem::path>& played() const { return played_; }
    std::size_t playedCount() const { return playedCount_; }
    // The track sounding now, if any.
    const std::optional<Music>& music() const { return music_; }
    // The latest tracks started, in order.
    const std::vector<std::filesystem::path>& tracksStarted() const { return tracksStarted_; }

private:
    std::map<VoiceId, Voice> voices_;
    std::vector<std::filesystem::path> played_;
    std::size_t playedCount_ = 0;
    std::optional<Music> music_;
    std::vector<std::filesystem::path> tracksStarted_;
};

}  // namespace audio
