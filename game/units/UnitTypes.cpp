/*
 * Gathers the registration of the five unit components in one call; a further component needs its
 * own line here to join them.
 */
#include "game/units/UnitTypes.h"

#include "game/units/UnitAnimation.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitMovement.h"
#include "game/units/UnitStateMachine.h"

namespace Project_Karvold {

void RegisterUnitTypes() {
    UnitStateMachine::Register();
    UnitHealth::Register();
    UnitAttack::Register();
    UnitAnimation::Register();
    UnitMovement::Register();
}

}  // namespace Project_Karvold
