/*
 * Registers the effect types by calling the Register of each in turn.
 */
#include "game/effects/EffectTypes.h"

#include "game/effects/VFX.h"
#include "game/effects/VFXController.h"
#include "game/effects/VFXPool.h"

namespace Project_Karvold {

void RegisterEffectTypes() {
    VFX::Register();
    VFXPool::Register();
    VFXController::Register();
}

}  // namespace Project_Karvold
