/*
 * Keeps what would be sounding as plain state: starting overwrites, a volume change touches only
 * what is already there, and stopping forgets it, while the bounded records of starts outlive the
 * stop.
 */
#include "platform/audio/SilentOutput.h"

namespace audio {

namespace {

// Dropping the older half at once keeps each addition O(1) on average.
void Record(std::vector<std::filesystem::path>& record, const std::filesystem::path& file) {
    // At the limit of 1024, the next file first drops the oldest 512, so 513 remain after the
    // push.
    if (record.size() >= SilentOutput::RECORD_LIMIT)
        record.erase(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(SilentOutput::RECORD_LIMIT / 2));
    record.push_back(file);
}

}  // namespace

void SilentOutput::PlayVoice(VoiceId id, const std::filesystem::path& file, float volume) {
    voices_[id] = {file, volume};
    Record(played_, file);
    ++playedCount_;
}

void SilentOutput::SetVoiceVolume(VoiceId id, float volume) {
    // Looked up with find because operator[] would add a voice with an empty file for an unknown
    // id.
    if (const auto found = voices_.find(id); found != voices_.end())
        found->second.volume = volume;
}

void SilentOutput::StopVoice(VoiceId id) {
    voices_.erase(id);
}

void SilentOutput::PlayMusic(const std::filesystem::path& file, float volume) {
    music_ = Music{file, volume};
    Record(tracksStarted_, file);
}

void SilentOutput::SetMusicVolume(float volume) {
    if (music_)
        music_->volume = volume;
}

void SilentOutput::StopMusic() {
    music_.reset();
}

}  // namespace audio
