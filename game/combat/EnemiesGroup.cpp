/*
 * Keeps a group's soldiers on one target and turns what happens around them into requests to the
 * controller. An entry into the area or a blow on a member can give an idle group a target, and
 * the loss of that target asks for another. The controller answers through UpdateTarget, which
 * moves the state subscription and re-aims the members. Lost members are taken out one by one, and
 * the last removal raises OnEmpty.
 */
#include "game/combat/EnemiesGroup.h"

#include <algorithm>

#include "game/combat/EnemyUnitsController.h"
#include "game/data/BattleObject.h"
#include "game/enemies/AgressionArea.h"
#include "game/enemies/Enemy.h"
#include "game/units/Sibling.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Errors.h"

namespace Project_Karvold {

namespace {

using StateHandler = TorvaneInt::EventSystem::Handler<engine::Object*, UnitStates>;
using AreaHandler = TorvaneInt::EventSystem::Handler<engine::Object*, UnitStateMachine*>;
using SubtractHandler = UnitHealth::HealthChangeDelegate::HandlerType;

// Hide is not in this list: HideEnemy sets it only after Dead, when the member has already left
// its group.
bool LosesUnit(UnitStates state) {
    return state == UnitStates::None || state == UnitStates::Disappear || state == UnitStates::Dead;
}

// Null passes through as null, so clearing a target takes the same path as setting one.
BattleObject* BattleObjectOf(UnitStateMachine* unit) {
    return unit ? &RequireSibling<BattleObject>(*unit, "BattleObject") : nullptr;
}

}  // namespace

EnemiesGroup::EnemiesGroup(EnemyGroupTypes type, AgressionArea* area, EnemyUnitsController* enemyUnitsController)
    : type(type), controller(enemyUnitsController) {
    // Both checks come before the subscription: a constructor that throws runs no destructor, so
    // nothing would take the handler off the area again.
    if (!area)
        throw engine::ArgumentNullError("area");
    if (!enemyUnitsController)
        throw engine::ArgumentNullError("enemyUnitsController");
    this->area = area;
    area->OnAddTarget.Subscribe(AreaHandler::Of<&EnemiesGroup::HandleAreaAddTarget>(this));
}

EnemiesGroup::~EnemiesGroup() {
    // A group dropped without Clear (its controller destroyed) must leave nothing that calls it back.
    if (UnitStateMachine* old = target.Get())
        old->OnChange.Unsubscribe(StateHandler::Of<&EnemiesGroup::HandleGroupTargetState>(this));
    if (AgressionArea* guarded = area.Get())
        guarded->OnAddTarget.Unsubscribe(AreaHandler::Of<&EnemiesGroup::HandleAreaAddTarget>(this));
    for (const auto& member : enemies)
        if (Enemy* e = member.Get())
            Unsubscribe(*e);
}

void EnemiesGroup::UpdateTarget(UnitStateMachine* value) {
    // The old target is let go first, so the group hears at most one target, and setting the same
    // unit again still leaves a single subscription.
    if (UnitStateMachine* old = target.Get())
        old->OnChange.Unsubscribe(StateHandler::Of<&EnemiesGroup::HandleGroupTargetState>(this));
    target = value;
    if (value)
        value->OnChange.Subscribe(StateHandler::Of<&EnemiesGroup::HandleGroupTargetState>(this));
    BattleObject* aim = BattleObjectOf(value);
    for (const auto& member : enemies)
        if (Enemy* e = member.Get())
            RequireSibling<UnitAttack>(*e, "UnitAttack").SetTarget(aim);
}

void EnemiesGroup::AddEnemy(Enemy* enemy) {
    if (!enemy)
        throw engine::ArgumentNullError("enemy");
    // A late member joins the fight at once; while CreateGroup fills a new group the target is
    // still null.
    RequireSibling<UnitAttack>(*enemy, "UnitAttack").SetTarget(BattleObjectOf(target.Get()));
    RequireSibling<UnitStateMachine>(*enemy, "UnitStateMachine")
        .OnChange.Subscribe(StateHandler::Of<&EnemiesGroup::HandleEnemyState>(this));
    RequireSibling<UnitHealth>(*enemy, "UnitHealth")
        .OnSubtract.Subscribe(SubtractHandler::Of<&EnemiesGroup::HandleHealthSubtractToAttack>(this));
    enemies.emplace_back(enemy);
}

// Looks components up without requiring them, so the destructor can also use it on a member that
// lacks one.
void EnemiesGroup::Unsubscribe(Enemy& member) {
    if (auto* state = member.GetComponent<UnitStateMachine>())
        state->OnChange.Unsubscribe(StateHandler::Of<&EnemiesGroup::HandleEnemyState>(this));
    if (auto* health = member.GetComponent<UnitHealth>())
        health->OnSubtract.Unsubscribe(SubtractHandler::Of<&EnemiesGroup::HandleHealthSubtractToAttack>(this));
}

void EnemiesGroup::RemoveEnemy(Enemy* enemy) {
    if (!enemy)
        throw engine::ArgumentNullError("enemy");
    const auto found =
        std::find_if(enemies.begin(), enemies.end(), [enemy](const auto& e) { return e.Get() == enemy; });
    if (found == enemies.end())
        throw engine::OperationCancelledError("Group do not contains enemy '" + enemy->sceneObject().name() + "'!");
    Unsubscribe(*enemy);
    // This must precede the sweep below, which would invalidate the iterator. With members A and
    // B, B already destroyed, removing A leaves only B's null entry; the sweep drops it and the
    // group counts as empty.
    enemies.erase(found);
    // A member destroyed with its stage counts as gone.
    std::erase_if(enemies, [](const auto& e) { return !e; });
    // Raised last, because the controller's handler clears this group and moves it out of its
    // active list.
    if (enemies.empty())
        OnEmpty.Invoke(this);
}

void EnemiesGroup::Clear() {
    if (UnitStateMachine* old = target.Get())
        old->OnChange.Unsubscribe(StateHandler::Of<&EnemiesGroup::HandleGroupTargetState>(this));
    // With target and area both null, the area, damage and target handlers return early if a
    // running dispatch still reaches them.
    target = nullptr;
    if (AgressionArea* guarded = area.Get())
        guarded->OnAddTarget.Unsubscribe(AreaHandler::Of<&EnemiesGroup::HandleAreaAddTarget>(this));
    area = nullptr;
    for (const auto& member : enemies) {
        Enemy* e = member.Get();
        if (!e)
            continue;
        auto& state = RequireSibling<UnitStateMachine>(*e, "UnitStateMachine");
        // Must come before the state is set: None counts as a loss, so HandleEnemyState would
        // otherwise remove the member from the list this loop is walking.
        state.OnChange.Unsubscribe(StateHandler::Of<&EnemiesGroup::HandleEnemyState>(this));
        state.Set(UnitStates::None);
        RequireSibling<UnitHealth>(*e, "UnitHealth")
            .OnSubtract.Unsubscribe(SubtractHandler::Of<&EnemiesGroup::HandleHealthSubtractToAttack>(this));
    }
    enemies.clear();
}

bool EnemiesGroup::FirstIsReachable() const {
    Enemy* first = First();
    return first && RequireSibling<BattleObject>(*first, "BattleObject").Reachable();
}

// The sender is the member's state machine, so the Enemy is looked up on the same object.
void EnemiesGroup::HandleEnemyState(engine::Object* sender, UnitStates state) {
    if (!LosesUnit(state))
        return;
    auto* unit = dynamic_cast<engine::Component*>(sender);
    Enemy* enemy = unit ? unit->GetComponent<Enemy>() : nullptr;
    // A dispatch that began before this member left still calls here once.
    const bool member =
        enemy && std::any_of(enemies.begin(), enemies.end(), [enemy](const auto& e) { return e.Get() == enemy; });
    if (member)
        RemoveEnemy(enemy);
}

void EnemiesGroup::HandleAreaAddTarget(engine::Object*, UnitStateMachine* unit) {
    // A group that already has a target ignores newcomers, and a passive one ignores entries
    // altogether.
    if (!IsAgressive(type) || target || !area || !FirstIsReachable())
        return;
    UpdateTarget(unit);
    controller->SetTargetForGroup(*this, unit);
}

void EnemiesGroup::HandleHealthSubtractToAttack(engine::Object* sender, engine::Object* source, int) {
    auto* hit = dynamic_cast<UnitHealth*>(sender);
    // Unlike an area entry, a blow also rouses a passive group. A member at zero health starts
    // nothing, so a killing blow on it does not set the others on the attacker.
    if (!hit || static_cast<int>(hit->Current()) <= 0 || target || !area || !FirstIsReachable())
        return;
    // Only a unit's blow can be answered; a change from anything else (the spawner) has no one to turn on.
    auto* attacker = dynamic_cast<engine::Component*>(source);
    UnitStateMachine* unit = attacker ? attacker->GetComponent<UnitStateMachine>() : nullptr;
    if (!unit)
        return;
    controller->SetTargetForGroup(*this, unit);
}

void EnemiesGroup::HandleGroupTargetState(engine::Object* sender, UnitStates state) {
    // After a retarget inside the same dispatch, the old target's change is no longer this group's business.
    if (!LosesUnit(state) || !target || sender != target.Get())
        return;
    // The lost unit may still be listed by the area; GetTarget passes over it because of its
    // state.
    controller->FindTargetForGroup(*this);
}

}  // namespace Project_Karvold
