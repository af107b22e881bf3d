/*
 * Passes one registry to the Register function of the effect components listed here, so a single
 * call makes them known.
 */
#include "game/effects/EffectTypes.h"

#include "game/effects/CastleDamageLook.h"
#include "game/effects/VFX.h"
#include "game/effects/VFXController.h"
#include "game/effects/VFXPool.h"

namespace Project_Karvold {

void RegisterEffectTypes(engine::TypeRegistry& types) {
    VFX::Register(types);
    VFXPool::Register(types);
    VFXController::Register(types);
    CastleDamageLook::Register(types);
}

}  // namespace Project_Karvold
