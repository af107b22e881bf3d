#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class ParticleEmitter;
}

namespace audio {

// Plays `_sound` when content asks for it: through its operation "PlaySound", which animation clip events and button
// bindings call by name, and each time the particle effect `_effect` (optional) starts playing, while enabled.
// A sound that cannot play (no manager, an unknown name) is an error of PlaySound; on an effect's play it is only
// logged, so that the effect plays on.
class SoundOnEvent : public engine::Component {
public:
    void PlaySound();
    const std::string& sound() const { return _sound; }

    void OnActivate() override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    void HandleEffectPlay();

    std::string _sound;
    engine::Ref<engine::ParticleEmitter> _effect;

    engine::ParticleEmitter* heard = nullptr;
    std::uint64_t playId = 0;
};

}  // namespace audio
