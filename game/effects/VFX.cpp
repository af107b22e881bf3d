/*
 * Runs one effect from its placing to the notice of its end. Construct moves it to the target and
 * collects its particle systems, so it must come before Play, which starts them and a routine that
 * waits for the longest. Either that routine or OnDisable raises OnHide, whichever comes first. A
 * set hideCoroutine means that a play is under way, and both endings clear it before raising, so
 * each play reports once.
 */
#include "game/effects/VFX.h"

#include <algorithm>

#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/ParticleSystem.h"

namespace Project_Karvold {

void VFX::Construct(const engine::GameObject& target) {
    transform().SetPosition(target.transform().position() + engine::Vector3{0, ADDITIONAL_Y, 0});
    // An effect used again is moved to its new target but keeps the systems it collected the first
    // time.
    if (particleSystems)
        return;
    auto* own = GetComponent<engine::ParticleSystem>();
    // Checked before the list is created, so a failed call leaves it unset and the next one
    // collects again.
    if (!own)
        throw engine::MissingComponentError("ParticleSystem", gameObject().name());
    particleSystems.emplace();
    particleSystems->emplace_back(own);
    for (engine::Transform* child : transform().children())
        if (auto* system = child->gameObject().GetComponent<engine::ParticleSystem>())
            particleSystems->emplace_back(system);
}

void VFX::Play() {
    if (hideCoroutine)
        return;
    float longest = 0;
    for (engine::ParticleSystem* system : ParticleSystems()) {
        system->Play(false);
        // With durations of 0.5, 2 and 1.2 the wait is 2 seconds.
        longest = std::max(longest, system->duration());
    }
    hideCoroutine = StartCoroutine(Hiding(longest));
}

engine::Routine VFX::Hiding(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // Cleared before the handlers run: one that deactivates the effect leads to OnDisable, which
    // then returns without a second report, and IsPlaying is already false.
    hideCoroutine = {};
    OnHide.Invoke(this, nullptr);
}

std::vector<engine::ParticleSystem*> VFX::ParticleSystems() const {
    std::vector<engine::ParticleSystem*> systems;
    // Systems destroyed since they were collected are left out, so the result can be shorter than
    // the kept list.
    if (particleSystems)
        for (const engine::Ref<engine::ParticleSystem>& system : *particleSystems)
            if (system)
                systems.push_back(system.Get());
    return systems;
}

void VFX::OnDisable() {
    // The engine has stopped the routine already; an effect taken away while playing still reports its end.
    if (!hideCoroutine)
        return;
    StopCoroutine(hideCoroutine);
    hideCoroutine = {};
    OnHide.Invoke(this, nullptr);
}

void VFX::Register() {
    engine::TypeRegistry::Instance().Register<VFX>("VFX");
}

}  // namespace Project_Karvold
