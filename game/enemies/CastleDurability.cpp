/*
 * Counts a castle part's hits down to its destruction. Maximum and current durability are filled
 * in on first read, so the configured value counts from that moment on. Reduce drives the rest: it
 * lowers the value, reports it, and at zero takes the part away.
 */
#include "game/enemies/CastleDurability.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

using TorvaneInt::SmartVariables::eint;

eint CastleDurability::MaxDurability() {
    if (!maxDurability)
        maxDurability = eint(_durability);
    return *maxDurability;
}

eint CastleDurability::Durability() {
    if (!durability)
        durability = MaxDurability();
    return *durability;
}

void CastleDurability::SetDurability(int value) {
    durability = eint(std::max(value, 0));
}

void CastleDurability::Reduce() {
    if (static_cast<int>(Durability()) <= 0)
        return;
    SetDurability(static_cast<int>(Durability()) - 1);
    const int now = static_cast<int>(Durability());
    if (_onCastleDurabilityChange)
        _onCastleDurabilityChange->Invoke(this, now);
    // Going from 1 to 0, both change events report 0 before the object is deactivated, and
    // OnObjectDestroy follows last.
    OnDurabilityChange.Invoke(now);
    if (now > 0)
        return;
    sceneObject().SetActive(false);
    OnObjectDestroy.Invoke(this);
}

void CastleDurability::Register(engine::TypeRegistry& types) {
    types.Register<CastleDurability>("CastleDurability")
        .Field("_durability", &CastleDurability::_durability)
        .Field("_onCastleDurabilityChange", &CastleDurability::_onCastleDurabilityChange);
}

}  // namespace Project_Karvold
