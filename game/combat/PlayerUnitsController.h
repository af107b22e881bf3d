#pragma once

#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "core/events/Channels.h"
#include "game/combat/FallbackTargets.h"
#include "game/combat/PlayerUnitsGroup.h"
#include "game/combat/RefSet.h"
#include "game/combat/StageTargets.h"
#include "game/data/BattleObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Project_Karvold {

class Battle;
class CastleDurability;
class Enemy;
class UnitAttack;
class UnitHealth;
class UnitMovement;
class UnitStateMachine;

// Leads the player's units: the units of one touch gather in groups of neighbours, each group picks its own target
// from where its first unit stands, walks off when the touch ends and retargets whenever its target falls. Arrival
// turns into a fight or into an assault on a castle part, melee blows are applied here, and the dead are hidden. A unit
// that cannot get at its group's target fights another soldier or stands by (FallbackTargets). A group left without
// a target looks again every TARGET_SEARCH_INTERVAL; while none of them finds one, the battle hears that no target is
// left. Everything it holds is built when it is enabled and dropped when it is disabled.
class PlayerUnitsController : public engine::Component, private FallbackTargets::Side {
public:
    PlayerUnitsController() { TakePart(engine::phases::kFixedStep); }
    static constexpr float GROUP_UNIT_DISTANCE = 0.5f;
    static constexpr float HIDE_UNIT_DURATION = 2.0f;
    static constexpr float DISTANCE_TO_NOT_GROUNDED_TARGETS = 10.0f;
    // Seconds between the looks of the groups left without a target: what was out of reach when their target fell
    // may come within it as other groups break the castle open or soldiers walk out.
    static constexpr float TARGET_SEARCH_INTERVAL = 1.0f;
    // Seconds every group must have gone without a target before the battle is told that no unit can move it on.
    static constexpr float NO_TARGET_SECONDS = 3.0f;

    // Chooses a new target from the group's first unit and applies it: an active group walks to it at once, a group
    // without one idles.
    void FindTargetForGroup(PlayerUnitsGroup& group);

    // The groups in creation order.
    const std::vector<std::unique_ptr<PlayerUnitsGroup>>& Groups() const { return unitGroups; }
    // The candidate targets left: castle parts first, then soldiers, in the stage's order.
    const std::vector<engine::Ref<BattleObject>>& StageObjects();
    // The units that cannot get at their group's target and fight another or stand by.
    const FallbackTargets& Fallbacks() const { return fallbacks; }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFixedStep(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

private:
    PlayerUnitsGroup& CreateGroup(BattleObject* target);
    PlayerUnitsGroup* FindGroup(BattleObject* unit, PlayerUnitsGroupStates state);
    void ClearGroup(PlayerUnitsGroup& group);
    void SetTargetForGroup(PlayerUnitsGroup& group, BattleObject* target);
    void MoveGroup(PlayerUnitsGroup& group, BattleObject* target);
    // Where a group walks for its target: a soldier on a part that still stands is walked at through the part, to the
    // first unit's range from it.
    struct Walk {
        BattleObject* to = nullptr;
        std::optional<float> stoppingDistance;
    };
    Walk WalkFor(const PlayerUnitsGroup& group, BattleObject* target) const;
    void MoveUnit(BattleObject& unit, const Walk& walk);
    PlayerUnitsGroup* GroupOf(const BattleObject& unit) const;
    void OpponentsOf(BattleObject& unit, float within, std::vector<FallbackTargets::Opponent>& opponents) override;
    void RejoinGroup(BattleObject& unit) override;
    BattleObject* GetTarget(BattleObject* unit);
    void UnitReachTargetPosition(UnitMovement* unitMovement);
    void SearchTargetsOfIdleGroups();
    void WatchForNoTargetLeft(float seconds);
    engine::Routine HideUnit(engine::Ref<BattleObject> unit);

    void HandleEmpty(PlayerUnitsGroup* sender, const TorvaneInt::EventSystem::EventArgs*);
    void HandleUnitSpawn(engine::Object* sender, const std::any& data);
    void HandleSpawnFinish(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*);
    void HandleUnitReachPosition(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*);
    void HandleUnitDealDamage(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*);
    void HandleUnitDead(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*);

    void SubscribeUnitDead(UnitHealth& health);
    void UnsubscribeUnitDead(UnitHealth& health);
    void UnsubscribeReachPosition(UnitMovement& movement);
    void UnsubscribeDealDamage(UnitAttack& attack);

    TorvaneInt::EventSystem::CustomEvent* _onUnitSpawn = nullptr;
    TorvaneInt::EventSystem::EmptyEvent* _onSpawnFinish = nullptr;
    TorvaneInt::EventSystem::EmptyEvent* _onUnitCollisionWithCastle = nullptr;
    // Raised, sender this controller, at every look once units are on the field and none of their groups has had a
    // target for NO_TARGET_SECONDS.
    TorvaneInt::EventSystem::EmptyEvent* _onNoTargetLeft = nullptr;
    Battle* _battle = nullptr;

    StageTargets stageTargets;
    std::vector<std::size_t> nearby;  // scratch of OpponentsOf
    std::vector<std::unique_ptr<PlayerUnitsGroup>> unitGroups;
    RefSet<UnitMovement> subscribedUnitMovements;
    RefSet<UnitAttack> subscribedUnitAttacks;
    // Deaths heard, so that a unit back from the pool is heard once and a disabled controller hears none.
    RefSet<UnitHealth> subscribedUnitHealths;
    FallbackTargets fallbacks;
    // Groups dropped while a dispatch may still call them; freed at the next fixed step.
    std::vector<std::unique_ptr<PlayerUnitsGroup>> retiredGroups;
    float sinceTargetSearch = 0;
    float withoutTargets = 0;
};

}  // namespace Project_Karvold
