/*
 * Keeps a set of units and the one target they share, and reacts when either side ends. A target's
 * end makes the group ask its controller for another, which comes back through UpdateTarget and is
 * passed on to each unit's attack. A unit's end removes it, and the removal of the last one raises
 * OnEmpty, on which the controller clears and retires the group. Clear must run before
 * destruction, because components outside hold handlers that point to this object.
 */
#include "game/combat/PlayerUnitsGroup.h"

#include <algorithm>

#include "game/combat/PlayerUnitsController.h"
#include "game/enemies/CastleDurability.h"
#include "game/units/Sibling.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Assert.h"
#include "platform/engine/Errors.h"

namespace Project_Karvold {

namespace {

using DestroyHandler = TorvaneInt::EventSystem::Handler<engine::Object*>;
using StateHandler = TorvaneInt::EventSystem::Handler<engine::Object*, UnitStates>;

// None counts as an end because a reset unit no longer belongs to the battle group. Hide is
// absent: a unit that died has already left at Dead.
bool IsGone(UnitStates state) {
    return state == UnitStates::None || state == UnitStates::Disappear || state == UnitStates::Dead;
}

}  // namespace

PlayerUnitsGroup::PlayerUnitsGroup(PlayerUnitsController* playerUnitsController, BattleObject* newTarget)
    : controller(playerUnitsController) {
    // The handlers use the controller without a null test, so a group must not exist without one.
    if (!playerUnitsController)
        throw engine::ArgumentNullError("playerUnitsController");
    UpdateTarget(newTarget);
}

PlayerUnitsGroup::~PlayerUnitsGroup() {
    // A unit left here would still have a handler pointing to the destroyed group.
    KARVOLD_ASSERT(units.empty(), "a group is cleared before it is dropped");
}

void PlayerUnitsGroup::AddUnit(BattleObject* unit) {
    if (!unit)
        throw engine::ArgumentNullError("unit");
    // A joining unit takes the group's present target, which may be null.
    RequireSibling<UnitAttack>(*unit, "UnitAttack").SetTarget(Target());
    // Order counts: the controller measures distances and chooses targets from the first unit.
    units.emplace_back(unit);
    RequireSibling<UnitStateMachine>(*unit, "UnitStateMachine")
        .OnChange.Subscribe(StateHandler::Of<&PlayerUnitsGroup::HandleUnitState>(this));
}

void PlayerUnitsGroup::RemoveUnit(BattleObject* unit) {
    if (!unit)
        throw engine::ArgumentNullError("unit");
    if (auto* machine = unit->GetComponent<UnitStateMachine>())
        machine->OnChange.Unsubscribe(StateHandler::Of<&PlayerUnitsGroup::HandleUnitState>(this));
    const auto found = std::find(units.begin(), units.end(), engine::Ref<BattleObject>(unit));
    // A unit that is not here any more must not empty the group a second time.
    if (found == units.end())
        return;
    // Erased before OnEmpty is raised, so the Clear that follows does not find the leaving unit
    // and reset its Dead or Disappear to None.
    units.erase(found);
    // Last step on purpose, since the listener may clear this group during the call.
    if (units.empty())
        OnEmpty.Invoke(this, nullptr);
}

void PlayerUnitsGroup::UpdateTarget(BattleObject* newTarget) {
    // The old target is released even if the new one is the same, which leaves one subscription
    // and not two.
    if (BattleObject* old = target.Get())
        UnsubscribeTarget(*old);
    target = newTarget;
    if (newTarget)
        SubscribeTarget(*newTarget);
    // A null target is passed on too, so the attacks do not keep the previous one.
    for (const auto& unit : std::vector(units))
        if (unit)
            RequireSibling<UnitAttack>(*unit, "UnitAttack").SetTarget(newTarget);
}

void PlayerUnitsGroup::Clear() {
    // Set first and not taken back: handlers reached during the resets below, or by a dispatch
    // already running, return at once.
    cleared = true;
    if (BattleObject* old = target.Get())
        UnsubscribeTarget(*old);
    target = nullptr;
    // The units are moved out before any is reset, so the group already reads as empty to code
    // that those resets call.
    const std::vector<engine::Ref<BattleObject>> present = std::move(units);
    units.clear();
    for (const auto& unit : present) {
        if (!unit)
            continue;
        if (auto* machine = unit->GetComponent<UnitStateMachine>()) {
            // Unsubscribed before the reset, because None would otherwise count as the unit
            // leaving.
            machine->OnChange.Unsubscribe(StateHandler::Of<&PlayerUnitsGroup::HandleUnitState>(this));
            machine->Set(UnitStates::None);
        }
    }
}

void PlayerUnitsGroup::SubscribeTarget(BattleObject& watched) {
    // The castle part is tested first, and UnsubscribeTarget must test in the same order to remove
    // the handler that was added.
    if (auto* part = watched.GetComponent<CastleDurability>())
        part->OnObjectDestroy.Subscribe(DestroyHandler::Of<&PlayerUnitsGroup::HandleGroupCastleTargetDestroy>(this));
    else if (auto* machine = watched.GetComponent<UnitStateMachine>())
        machine->OnChange.Subscribe(StateHandler::Of<&PlayerUnitsGroup::HandleGroupTargetState>(this));
    else
        throw engine::NotSupportedError("Target '" + watched.name() + "' type is not supported!");
}

void PlayerUnitsGroup::UnsubscribeTarget(BattleObject& watched) {
    if (auto* part = watched.GetComponent<CastleDurability>())
        part->OnObjectDestroy.Unsubscribe(DestroyHandler::Of<&PlayerUnitsGroup::HandleGroupCastleTargetDestroy>(this));
    else if (auto* machine = watched.GetComponent<UnitStateMachine>())
        machine->OnChange.Unsubscribe(StateHandler::Of<&PlayerUnitsGroup::HandleGroupTargetState>(this));
}

// Only the current target counts: a dispatch begun before a retargeting may still call for the old one.
bool PlayerUnitsGroup::IsTarget(engine::Object* sender) const {
    // The sender is the watched component, not the BattleObject itself, so the comparison goes
    // through the object both share.
    auto* component = dynamic_cast<engine::Component*>(sender);
    return !cleared && component && component->GetComponent<BattleObject>() == Target();
}

void PlayerUnitsGroup::HandleGroupCastleTargetDestroy(engine::Object* sender) {
    if (!IsTarget(sender))
        return;
    controller->FindTargetForGroup(*this);
}

void PlayerUnitsGroup::HandleGroupTargetState(engine::Object* sender, UnitStates targetState) {
    // Changes such as Walk or Fight on the target are ignored, so a retarget happens when it ends
    // and not as it moves.
    if (!IsGone(targetState) || !IsTarget(sender))
        return;
    controller->FindTargetForGroup(*this);
}

void PlayerUnitsGroup::HandleUnitState(engine::Object* sender, UnitStates unitState) {
    if (cleared || !IsGone(unitState))
        return;
    // The cast holds because this handler is attached to the OnChange of a UnitStateMachine and
    // nothing else.
    RemoveUnit(static_cast<UnitStateMachine*>(sender)->GetComponent<BattleObject>());
}

}  // namespace Project_Karvold
