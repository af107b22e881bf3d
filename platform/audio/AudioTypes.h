#pragma once

namespace engine {
class TypeRegistry;
}

namespace audio {

// Registers the audio components content may name.
void RegisterAudioTypes(engine::TypeRegistry& types);

}  // namespace audio
