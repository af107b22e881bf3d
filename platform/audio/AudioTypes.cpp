/*
 * Passes one type registry to the manager's Register and then to those of the two sound
 * components.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioManager.h"
#include "platform/audio/SoundOnClick.h"
#include "platform/audio/SoundOnEvent.h"

namespace audio {

void RegisterAudioTypes(engine::TypeRegistry& types) {
    AudioManager::Register(types);
    SoundOnClick::Register(types);
    SoundOnEvent::Register(types);
}

}  // namespace audio
