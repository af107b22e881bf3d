#pragma once

#include "game/battle/ObjectFactory.h"
#include "game/effects/VFX.h"

namespace Project_Karvold {

// Makes the effect pool's clones.
class VFXFactory : public ObjectFactory<VFX> {
public:
    VFX& CreateVFX(engine::Transform& parent, const VFX& prefab) const { return Create(parent, prefab); }
};

}  // namespace Project_Karvold
