/*
 * Applies each call to two kinds of record: what sounds now, which stopping removes, and the lists
 * of files started, which only grow.
 */
#include "platform/audio/SilentOutput.h"

namespace audio {

void SilentOutput::PlayVoice(VoiceId id, const std::filesystem::path& file, float volume) {
    voices_[id] = {file, volume};
    played_.push_back(file);
}

// Ids that are not sounding are ignored, so no entry without a file appears.
void SilentOutput::SetVoiceVolume(VoiceId id, float volume) {
    if (const auto found = voices_.find(id); found != voices_.end())
        found->second.volume = volume;
}

void SilentOutput::StopVoice(VoiceId id) {
    voices_.erase(id);
}

void SilentOutput::PlayMusic(const std::filesystem::path& file, float volume) {
    music_ = Music{file, volume};
    tracksStarted_.push_back(file);
}

void SilentOutput::SetMusicVolume(float volume) {
    if (music_)
        music_->volume = volume;
}

void SilentOutput::StopMusic() {
    music_.reset();
}

}  // namespace audio
