#pragma once

#include <vector>

#include "core/events/HandlerList.h"
#include "core/events/TorvaneEvent.h"
#include "game/combat/EnemyGroupTypes.h"
#include "game/data/GameEnums.h"
#include "platform/engine/Object.h"

namespace Project_Karvold {

class AgressionArea;
class Enemy;
class EnemyUnitsController;
class UnitStateMachine;

// Soldiers of one area and one kind that fight as one: at most one target, a player unit, which every member
// attacks. The first member stands for the group in reachability, in ranking targets by distance and, for an upper
// group, in whether its castle part still stands. Owned by the controller; it must not move in memory, as the
// members, the area and the target call it back.
class EnemiesGroup {
public:
    // Starts hearing the area's entries.
    EnemiesGroup(EnemyGroupTypes type, AgressionArea* area, EnemyUnitsController* enemyUnitsController);
    ~EnemiesGroup();
    EnemiesGroup(const EnemiesGroup&) = delete;
    EnemiesGroup& operator=(const EnemiesGroup&) = delete;

    UnitStateMachine* Target() const { return target.Get(); }
    AgressionArea* Area() const { return area.Get(); }
    // In order of addition; a member destroyed meanwhile reads null.
    const std::vector<engine::Ref<Enemy>>& Enemies() const { return enemies; }
    EnemyGroupTypes Type() const { return type; }
    // The member that stands for the group, or null once it is gone.
    Enemy* First() const { return enemies.empty() ? nullptr : enemies.front().Get(); }

    // Every member's attack follows the new target, or drops its target for none.
    void UpdateTarget(UnitStateMachine* value);
    void AddEnemy(Enemy* enemy);
    // Raises OnEmpty when the last member goes; removing a non-member is an operation-cancelled error.
    void RemoveEnemy(Enemy* enemy);
    // Lets go of the target, the area and every member (set to None) without raising OnEmpty.
    void Clear();

    // (sender: the group) when the last member was removed.
    TorvaneInt::EventSystem::HandlerList<EnemiesGroup*> OnEmpty;

private:
    void HandleEnemyState(engine::Object* sender, UnitStates state);
    void HandleAreaAddTarget(engine::Object* sender, UnitStateMachine* unit);
    void HandleHealthSubtractToAttack(engine::Object* sender, engine::Object* source, int value);
    void HandleGroupTargetState(engine::Object* sender, UnitStates state);
    // The first member is not behind an active path blocker.
    bool FirstIsReachable() const;
    void Unsubscribe(Enemy& member);

    engine::Ref<UnitStateMachine> target;
    engine::Ref<AgressionArea> area;
    std::vector<engine::Ref<Enemy>> enemies;
    const EnemyGroupTypes type;
    EnemyUnitsController* controller;
};

}  // namespace Project_Karvold
