#pragma once

#include "core/events/HandlerList.h"
#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"

namespace Project_Karvold {

// Holds what the unit is doing; every change is announced after Current has changed.
class UnitStateMachine : public engine::Component {
public:
    UnitStates Current() const { return current; }
    // Setting the state the unit is already in announces nothing.
    void Set(UnitStates state);

    TorvaneInt::EventSystem::HandlerList<engine::Object*, UnitStates> OnChange;

    static void Register(engine::TypeRegistry& types);

private:
    UnitStates current = UnitStates::None;
};

}  // namespace Project_Karvold
