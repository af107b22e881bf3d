#pragma once

namespace audio {

// Registers the audio components content may name.
void RegisterAudioTypes();

}  // namespace audio
