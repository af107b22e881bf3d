/*
 * Delegates to each component's own Register; a new audio component must be added here too.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioManager.h"
#include "platform/audio/SoundOnClick.h"
#include "platform/audio/SoundOnEvent.h"

namespace audio {

void RegisterAudioTypes() {
    AudioManager::Register();
    SoundOnClick::Register();
    SoundOnEvent::Register();
}

}  // namespace audio
