/*
 * Drives the clip player from the unit's state machine. Activation looks up the siblings, shows
 * the current state and then follows its changes; each supported state maps to a method that sets
 * the player's speed and flags.
 */
#include "game/units/UnitAnimation.h"

#include <algorithm>

#include "game/units/UnitAttack.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/animation/ClipPlayer.h"

namespace Project_Karvold {

using StateHandler = TorvaneInt::EventSystem::Handler<engine::Object*, UnitStates>;

// A state listed in supportedStates needs an entry in stateAnimations too, since HandleState looks
// it up with at(), which throws on a missing key. None shares the idle animation.
UnitAnimation::UnitAnimation()
    : stateAnimations{{UnitStates::None, &UnitAnimation::Idle},
                      {UnitStates::Idle, &UnitAnimation::Idle},
                      {UnitStates::Walk, &UnitAnimation::Walk},
                      {UnitStates::Fight, &UnitAnimation::Fight},
                      {UnitStates::Dead, &UnitAnimation::Death}},
      supportedStates{UnitStates::None, UnitStates::Idle, UnitStates::Walk, UnitStates::Fight, UnitStates::Dead} {}

void UnitAnimation::Cache() {
    stateMachine.Get();
    animator.Get();
    attack.Get();
}

engine::ClipPlayer& UnitAnimation::Controller() const {
    return animator.Get();
}

void UnitAnimation::OnActivate() {
    Cache();
    // OnChange reports only later changes, so the state the unit is already in has to be applied
    // by hand.
    HandleState(&stateMachine.Get(), stateMachine->Current());
    stateMachine->OnChange.Subscribe(StateHandler::Of<&UnitAnimation::HandleState>(this));
}

void UnitAnimation::OnDeactivate() {
    if (UnitStateMachine* heard = stateMachine.IfHeld())
        heard->OnChange.Unsubscribe(StateHandler::Of<&UnitAnimation::HandleState>(this));
}

// A state outside the supported list leaves the player as the previous state set it.
void UnitAnimation::HandleState(engine::Object*, UnitStates state) {
    if (std::find(supportedStates.begin(), supportedStates.end(), state) == supportedStates.end())
        return;
    (this->*stateAnimations.at(state))();
}

void UnitAnimation::Idle() {
    Controller().SetSpeed(DEFAULT_SPEED);
    Controller().SetBool(ATTACK, false);
    Controller().SetBool(IDLE, true);
}

void UnitAnimation::Walk() {
    Controller().SetSpeed(DEFAULT_SPEED);
    Controller().SetBool(ATTACK, false);
    Controller().SetBool(IDLE, false);
}

void UnitAnimation::Fight() {
    // The speed is read on entering the state and scales the whole player, which is why the other
    // states set it back to the default.
    Controller().SetSpeed(attack->AttackSpeed());
    Controller().SetBool(ATTACK, true);
}

void UnitAnimation::Death() {
    Controller().SetSpeed(DEFAULT_SPEED);
    // The attack flag is cleared so that a unit killed in mid-fight does not keep asking for the
    // attack loop beside the death trigger.
    Controller().SetBool(ATTACK, false);
    Controller().SetTrigger(DEATH_TRIGGER);
}

void UnitAnimation::Register(engine::TypeRegistry& types) {
    types.Register<UnitAnimation>("UnitAnimation");
}

}  // namespace Project_Karvold
