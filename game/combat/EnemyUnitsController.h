#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/events/TorvaneEvent.h"
#include "game/combat/EnemiesGroup.h"
#include "game/combat/FallbackTargets.h"
#include "game/combat/RefSet.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Routine;
}

namespace Project_Karvold {

class AgressionArea;
class Battle;
class BattleObject;
class Enemy;
class UnitAttack;
class UnitMovement;
class UnitStateMachine;

// Gives the soldiers of the running battle's stage their behaviour while enabled: it groups them by area and kind,
// walks and fights them on their groups' targets, applies the damage of their blows and hides the dead. A soldier that
// cannot get at its group's target fights another unit of the area or stands by (FallbackTargets). Enable it only
// while a battle is started: the stage it groups is the battle's.
class EnemyUnitsController : public engine::Component, private FallbackTargets::Side {
public:
    EnemyUnitsController() { TakePart(engine::phases::kFixedStep); }
    static constexpr float HIDE_ENEMY_DURATION = 2.0f;

    void FindTargetForGroup(EnemiesGroup& group);
    // The group's reaction to a new target, or to none: then it gives up and goes back to (or stays at) its posts.
    // A target without health is a not-supported error for a group that is to fight it.
    void SetTargetForGroup(EnemiesGroup& group, UnitStateMachine* target);

    // The live groups, in area order and, within an area, in kind order.
    std::vector<EnemiesGroup*> Groups() const;
    // The soldiers that cannot get at their group's target and fight another or stand by.
    const FallbackTargets& Fallbacks() const { return fallbacks; }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFixedStep(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

private:
    // The nearest unit of the group's area to its first member that is still in play, or null.
    UnitStateMachine* GetTarget(const EnemiesGroup& group) const;
    std::unique_ptr<EnemiesGroup> CreateGroup(AgressionArea& area, EnemyGroupTypes type);
    void ClearGroup(EnemiesGroup& group);
    void ReturnGroupToStartPoint(EnemiesGroup& group);
    void MoveGroup(EnemiesGroup& group, UnitStateMachine& target);
    void MoveMember(Enemy& member, BattleObject& aim);
    // Sends every member still alive on its way, hearing its arrival.
    void WalkLivingMembers(EnemiesGroup& group, const std::function<void(Enemy&, UnitMovement&)>& setDestination);
    // False for a dead member, which stays where it fell.
    bool WalkMember(Enemy& member, const std::function<void(Enemy&, UnitMovement&)>& setDestination);
    EnemiesGroup* GroupOf(const Enemy& member) const;
    void OpponentsOf(BattleObject& unit, float within, std::vector<FallbackTargets::Opponent>& opponents) override;
    void RejoinGroup(BattleObject& unit) override;
    void FightInPlace(EnemiesGroup& group);
    void EnemyReachPosition(UnitMovement& movement);
    void StartFight(UnitStateMachine& member, UnitAttack& attack);
    void HearMovement(UnitMovement& movement);
    void HearAttack(UnitAttack& attack);
    engine::Routine HideEnemy(engine::Ref<Enemy> enemy);

    void HandleGroupEmpty(EnemiesGroup* group);
    void HandleStageEnemyDead(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs* args);
    void HandleEnemyReachPosition(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs* args);
    void HandleEnemyDealDamage(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs* args);

    Battle* _battle = nullptr;

    std::vector<std::unique_ptr<EnemiesGroup>> enemyGroups;
    // Cleared groups, emptied or torn down, kept until the next activation: a teardown or an emptying can happen
    // inside a dispatch that still calls the group once, which a cleared group ignores.
    std::vector<std::unique_ptr<EnemiesGroup>> retiredGroups;
    RefSet<UnitMovement> subscribedEnemyMovements;
    RefSet<UnitAttack> subscribedEnemyAttacks;
    std::vector<engine::Ref<Enemy>> stageEnemies;
    FallbackTargets fallbacks;
};

}  // namespace Project_Karvold
