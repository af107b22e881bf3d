/*
 * Places, plays and ends a particle effect that can be used again and again. Construct positions
 * it and fills the emitter list on first use; Play starts those emitters and a wait whose handle
 * doubles as the playing flag. The end of the wait or an earlier deactivation, whichever comes
 * first, reports through OnHide.
 */
#include "game/effects/VFX.h"

#include <algorithm>

#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/ParticleEmitter.h"

namespace Project_Karvold {

void VFX::Construct(const engine::SceneObject& target) {
    transform().SetPosition(target.transform().position() + engine::Vector3{0, ADDITIONAL_Y, 0});
    if (particleSystems)
        return;
    // Checked before the list is created, so after a failure the next Construct searches again.
    auto* own = GetComponent<engine::ParticleEmitter>();
    if (!own)
        throw engine::MissingComponentError("ParticleEmitter", sceneObject().name());
    particleSystems.emplace();
    particleSystems->emplace_back(own);
    for (engine::Transform* child : transform().children())
        if (auto* system = child->sceneObject().GetComponent<engine::ParticleEmitter>())
            particleSystems->emplace_back(system);
}

void VFX::Play() {
    if (hideCoroutine)
        return;
    // Emitters of 0.5 and 2 seconds give a wait of 2; with none collected the wait is 0.
    float longest = 0;
    for (engine::ParticleEmitter* system : ParticleEmitters()) {
        system->Play(false);
        longest = std::max(longest, system->duration());
    }
    hideCoroutine = StartRoutine(Hiding(longest));
}

engine::Routine VFX::Hiding(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // Cleared before the report, so a handler sees IsPlaying as false and may call Play again, and
    // a deactivation it causes finds no handle and does not report a second time.
    hideCoroutine = {};
    OnHide.Invoke(this, nullptr);
}

std::vector<engine::ParticleEmitter*> VFX::ParticleEmitters() const {
    std::vector<engine::ParticleEmitter*> systems;
    if (particleSystems)
        for (const engine::Ref<engine::ParticleEmitter>& system : *particleSystems)
            if (system)
                systems.push_back(system.Get());
    return systems;
}

void VFX::OnDeactivate() {
    // The engine has stopped the routine already; an effect taken away while playing still reports its end.
    if (!hideCoroutine)
        return;
    StopRoutine(hideCoroutine);
    hideCoroutine = {};
    OnHide.Invoke(this, nullptr);
}

void VFX::Register(engine::TypeRegistry& types) {
    types.Register<VFX>("VFX");
}

}  // namespace Project_Karvold
