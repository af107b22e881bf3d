/*
 * Plays a sound on request or when a particle effect starts. Activation subscribes
 * HandleEffectPlay to the effect, deactivation removes it, and both routes end in PlaySound.
 */
#include "platform/audio/SoundOnEvent.h"

#include "platform/audio/AudioManager.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/effects/ParticleEmitter.h"

namespace audio {

void SoundOnEvent::PlaySound() {
    AudioManager::In(*sceneObject().world()).PlaySound(_sound);
}

void SoundOnEvent::HandleEffectPlay() {
    // Only engine errors stop here; any other exception goes on to whoever invoked the effect's
    // callbacks.
    try {
        PlaySound();
    } catch (const engine::Error& e) {
        engine::Log::Error("SoundOnEvent on '" + sceneObject().name() + "': " + e.what());
    }
}

void SoundOnEvent::OnActivate() {
    // The pointer subscribed to is remembered so that deactivation can check that _effect still
    // yields the same one. With no effect, nothing is subscribed.
    heard = _effect.Get();
    if (heard != nullptr)
        playId = heard->onPlay.Add([this] { HandleEffectPlay(); });
}

void SoundOnEvent::OnDeactivate() {
    // The effect may be gone already when both objects are destroyed together.
    if (_effect.Get() == heard && heard != nullptr)
        heard->onPlay.Remove(playId);
    heard = nullptr;
    playId = 0;
}

void SoundOnEvent::Register(engine::TypeRegistry& types) {
    types.Register<SoundOnEvent>("SoundOnEvent")
        .Field("_sound", &SoundOnEvent::_sound)
        .Field("_effect", &SoundOnEvent::_effect)
        .Method("PlaySound", &SoundOnEvent::PlaySound);
}

}  // namespace audio
