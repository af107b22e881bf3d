/*
 * Keeps a list of units from volume events and from the units' own state changes. Listing a unit
 * goes together with subscribing HandleUnitState to its OnChange, so the area hears when the unit
 * is out of play without having left the volume. Leaving and reaching one of supportedStates both
 * end in Remove, which reports each time, so OnRemoveTarget handlers must accept a unit they have
 * already seen removed.
 */
#include "game/enemies/AgressionArea.h"

#include <algorithm>

#include "game/data/BattleObject.h"
#include "game/units/Sibling.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/physics/Volume.h"

namespace Project_Karvold {

using StateHandler = TorvaneInt::EventSystem::Handler<engine::Object*, UnitStates>;

AgressionArea::~AgressionArea() {
    // Units outlive the stage that holds the area; none may keep calling it.
    for (const auto& unit : targets)
        if (UnitStateMachine* u = unit.Get())
            u->OnChange.Unsubscribe(StateHandler::Of<&AgressionArea::HandleUnitState>(this));
}

// The owner is not checked here either. Such a unit is later removed like the others, so
// OnRemoveTarget can name a unit that OnAddTarget never did.
void AgressionArea::AddNotEntered(UnitStateMachine* unit) {
    if (!unit)
        throw engine::ArgumentNullError("unit");
    unit->OnChange.Subscribe(StateHandler::Of<&AgressionArea::HandleUnitState>(this));
    targets.emplace_back(unit);
}

void AgressionArea::OnVolumeEnter(engine::Volume& other) {
    UnitStateMachine* unit = other.sceneObject().GetComponent<UnitStateMachine>();
    if (!unit)
        return;
    // Comes before the owner test, so an inactive unit of the area's own side is an error too.
    if (!unit->sceneObject().IsActiveInTree())
        throw engine::NotSupportedError("You move disabled object. It's not supported.");
    if (IsOpponent(*unit))
        Add(unit);
}

void AgressionArea::OnVolumeLeave(engine::Volume& other) {
    UnitStateMachine* unit = other.sceneObject().GetComponent<UnitStateMachine>();
    if (!unit)
        return;
    if (IsOpponent(*unit))
        Remove(unit);
}

bool AgressionArea::IsOpponent(const UnitStateMachine& unit) const {
    // With the default _owner, AI, a Player unit is an opponent and an AI unit is not.
    return RequireSibling<BattleObject>(unit, "BattleObject").Owner() != _owner;
}

bool AgressionArea::IsTracked(const UnitStateMachine* unit) const {
    return std::any_of(targets.begin(), targets.end(), [unit](const auto& t) { return t.Get() == unit; });
}

void AgressionArea::Add(UnitStateMachine* unit) {
    if (IsTracked(unit))
        return;
    unit->OnChange.Subscribe(StateHandler::Of<&AgressionArea::HandleUnitState>(this));
    targets.emplace_back(unit);
    // Raised last, so a handler that reads Targets() already finds the unit there.
    OnAddTarget.Invoke(this, unit);
}

void AgressionArea::Remove(UnitStateMachine* unit) {
    unit->OnChange.Unsubscribe(StateHandler::Of<&AgressionArea::HandleUnitState>(this));
    const auto found = std::find_if(targets.begin(), targets.end(), [unit](const auto& t) { return t.Get() == unit; });
    if (found != targets.end())
        targets.erase(found);
    OnRemoveTarget.Invoke(this, unit);
}

void AgressionArea::HandleUnitState(engine::Object* sender, UnitStates state) {
    // Dead, for one, ends the tracking at once; a state outside the list leaves the unit tracked.
    if (std::find(supportedStates.begin(), supportedStates.end(), state) == supportedStates.end())
        return;
    if (auto* unit = dynamic_cast<UnitStateMachine*>(sender))
        Remove(unit);
}

void AgressionArea::Register(engine::TypeRegistry& types) {
    types.Register<AgressionArea>("AgressionArea").Field("_owner", &AgressionArea::_owner);
}

}  // namespace Project_Karvold
