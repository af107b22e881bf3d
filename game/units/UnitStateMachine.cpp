/*
 * Stores a unit's state and passes the component itself with the new state to OnChange, skipping
 * repeats of the current state.
 */
#include "game/units/UnitStateMachine.h"

#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

void UnitStateMachine::Set(UnitStates state) {
    if (state == current)
        return;
    current = state;
    OnChange.Invoke(this, state);
}

void UnitStateMachine::Register(engine::TypeRegistry& types) {
    types.Register<UnitStateMachine>("UnitStateMachine");
}

}  // namespace Project_Karvold
