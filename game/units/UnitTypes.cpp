/*
 * Passes one type registry through the Register functions of the five unit components, so another
 * component needs its own call here.
 */
#include "game/units/UnitTypes.h"

#include "game/units/UnitAnimation.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitMovement.h"
#include "game/units/UnitStateMachine.h"

namespace Project_Karvold {

void RegisterUnitTypes(engine::TypeRegistry& types) {
    UnitStateMachine::Register(types);
    UnitHealth::Register(types);
    UnitAttack::Register(types);
    UnitAnimation::Register(types);
    UnitMovement::Register(types);
}

}  // namespace Project_Karvold
