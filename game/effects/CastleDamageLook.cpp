/*
 * Darkens a castle part's meshes as its durability falls and adds a short bright flash and dust on
 * each change. HandleDurabilityChange sets the worn shade and restarts the flash, and OnFrame then
 * fades the flash back to that shade. OnActivate must run Cache before anything else, since the
 * part to subscribe to and the meshes to paint come from there.
 */
#include "game/effects/CastleDamageLook.h"

#include <algorithm>

#include "game/enemies/CastleDurability.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Frame.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/MeshLook.h"
#include "platform/engine/effects/ParticleEmitter.h"

namespace Project_Karvold {

using DurabilityHandler = TorvaneInt::EventSystem::Handler<int>;

// With darkest at 0.45 and half the durability left, the shade is 0.45 + 0.55 * 0.5 = 0.725.
float CastleDamageLook::ShadeAt(float durabilityLeft, float darkest) {
    darkest = std::clamp(darkest, 0.0f, 1.0f);
    return darkest + (1 - darkest) * std::clamp(durabilityLeft, 0.0f, 1.0f);
}

float CastleDamageLook::Flash() const {
    // Content may ask for no flash at all; a flash of no length is none.
    if (flashLeft <= 0 || _flashSeconds <= 0)
        return 1;
    // Fades in a straight line: with a flash shade of 1.6 and 0.09 of 0.18 seconds left, this is 1
    // + 0.6 * 0.5 = 1.3.
    return 1 + (_flashShade - 1) * (flashLeft / _flashSeconds);
}

// Reads the maximum from the part, so _durability must be set and alive. The division is done in
// floats because 30 of 40 would be 0 in integers, not 0.75.
float CastleDamageLook::Left(int durability) {
    const int most = static_cast<int>(_durability->MaxDurability());
    // A part that never had any durability has none to lose either.
    return most > 0 ? static_cast<float>(durability) / static_cast<float>(most) : 1;
}

void CastleDamageLook::Cache() {
    if (isCached)
        return;
    if (!_durability)
        _durability = GetComponent<CastleDurability>();
    // Gathered once, so a mesh added to the object later is not painted.
    for (engine::MeshLook* look : sceneObject().FindAllInChildren<engine::MeshLook>(true))
        looks.emplace_back(look);
    isCached = true;
}

void CastleDamageLook::OnActivate() {
    Cache();
    // Named on another object, the part may be gone by now.
    CastleDurability* part = _durability.Get();
    if (!part)
        throw engine::MissingComponentError("CastleDurability", name());
    part->OnDurabilityChange.Subscribe(DurabilityHandler::Of<&CastleDamageLook::HandleDurabilityChange>(this));
    // Taken from the present durability, so a part activated again after damage shows its wear at
    // once, without a flash.
    wornShade = ShadeAt(Left(static_cast<int>(part->Durability())), _darkest);
    flashLeft = 0;
    Paint(wornShade);
}

void CastleDamageLook::OnDeactivate() {
    if (CastleDurability* part = _durability.Get())
        part->OnDurabilityChange.Unsubscribe(DurabilityHandler::Of<&CastleDamageLook::HandleDurabilityChange>(this));
}

void CastleDamageLook::HandleDurabilityChange(int durability) {
    wornShade = ShadeAt(Left(durability), _darkest);
    // Set to the full length each time, so a second hit during a flash starts it over instead of
    // adding to it.
    flashLeft = _flashSeconds;
    Paint(wornShade * Flash());
    if (engine::ParticleEmitter* dust = _hitDust.Get()) {
        dust->Stop();
        dust->Play();
    }
}

void CastleDamageLook::OnFrame(const engine::Frame& frame) {
    if (flashLeft <= 0)
        return;
    // Held at 0, where Flash gives 1, so the last paint leaves exactly the worn shade and later
    // frames return early.
    flashLeft = std::max(flashLeft - frame.stepSeconds, 0.0f);
    Paint(wornShade * Flash());
}

void CastleDamageLook::Paint(float shade) {
    // A mesh destroyed since Cache ran leaves an empty reference, which is passed over.
    for (const engine::Ref<engine::MeshLook>& look : looks)
        if (engine::MeshLook* mesh = look.Get())
            mesh->SetShade(shade);
}

void CastleDamageLook::Register(engine::TypeRegistry& types) {
    types.Register<CastleDamageLook>("CastleDamageLook")
        .Field("_durability", &CastleDamageLook::_durability)
        .Field("_darkest", &CastleDamageLook::_darkest)
        .Field("_flashShade", &CastleDamageLook::_flashShade)
        .Field("_flashSeconds", &CastleDamageLook::_flashSeconds)
        .Field("_hitDust", &CastleDamageLook::_hitDust);
}

}  // namespace Project_Karvold
