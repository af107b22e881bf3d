#include "game/combat/PlayerUnitsController.h"

#include <algorithm>
#include <optional>

#include "game/battle/Battle.h"
#include "game/combat/UnitShoot.h"
#include "game/data/StageRegistry.h"
#include "game/data/UnitInfo.h"
#include "game/enemies/CastleDurability.h"
#include "game/enemies/Enemy.h"
#include "game/units/Sibling.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitMovement.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

using TorvaneInt::EventSystem::CustomEvent;
using TorvaneInt::EventSystem::EmptyEvent;
using TorvaneInt::EventSystem::EventArgs;

namespace {

using SignalHandler = TorvaneInt::EventSystem::Handler<engine::Object*, const EventArgs*>;
using EmptyGroupHandler = PlayerUnitsGroup::EmptyHandlers::HandlerType;

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, T* item) {
    return std::find(list.begin(), list.end(), engine::Ref<T>(item)) != list.end();
}

template <class T>
bool Remove(std::vector<engine::Ref<T>>& list, T* item) {
    const auto found = std::find(list.begin(), list.end(), engine::Ref<T>(item));
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

BattleObject& BattleObjectOf(const engine::GameObject& object) {
    if (BattleObject* found = object.GetComponent<BattleObject>())
        return *found;
    throw engine::MissingComponentError("BattleObject", object.name());
}

// A soldier on a castle part that still stands cannot be reached on foot.
CastleDurability* StandingPartUnder(const BattleObject& soldier) {
    const Enemy* enemy = soldier.GetComponent<Enemy>();
    CastleDurability* part = enemy ? enemy->CastleObject() : nullptr;
    return part && static_cast<int>(part->Durability()) > 0 ? part : nullptr;
}

}  // namespace

void PlayerUnitsController::OnEnable() {
    if (_onUnitSpawn)
        _onUnitSpawn->Subscribe(CustomEvent::Handler::Of<&PlayerUnitsController::HandleUnitSpawn>(this));
    if (_onSpawnFinish)
        _onSpawnFinish->Subscribe(EmptyEvent::Handler::Of<&PlayerUnitsController::HandleSpawnFinish>(this));

    StageComponent* stage = _battle ? _battle->Stage() : nullptr;
    if (!stage)
        return;
    if (auto* castle = stage->GetComponent<StageCastle>())
        for (engine::GameObject* part : castle->GetAll())
            stageObjects.emplace_back(&BattleObjectOf(*part));
    if (auto* soldiers = stage->GetComponent<StageUnits>())
        for (engine::GameObject* soldier : soldiers->GetAll())
            stageObjects.emplace_back(&BattleObjectOf(*soldier));
}

void PlayerUnitsController::OnDisable() {
    if (_onUnitSpawn)
        _onUnitSpawn->Unsubscribe(CustomEvent::Handler::Of<&PlayerUnitsController::HandleUnitSpawn>(this));
    if (_onSpawnFinish)
        _onSpawnFinish->Unsubscribe(EmptyEvent::Handler::Of<&PlayerUnitsController::HandleSpawnFinish>(this));
    StopAllCoroutines();
    stageObjects.clear();

    for (const auto& movement : std::exchange(subscribedUnitMovements, {}))
        if (movement)
            movement->OnPosition.Unsubscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitReachPosition>(this));
    for (const auto& attack : std::exchange(subscribedUnitAttacks, {}))
        if (attack)
            attack->OnDealDamage.Unsubscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitDealDamage>(this));
    for (const auto& health : std::exchange(subscribedUnitHealths, {}))
        if (health)
            health->OnDead.Unsubscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitDead>(this));

    for (auto& group : std::exchange(unitGroups, {})) {
        ClearGroup(*group);
        retiredGroups.push_back(std::move(group));
    }
}

void PlayerUnitsController::FixedUpdate() {
    // No dispatch that began before this step is still running.
    retiredGroups.clear();
}

// --- groups

PlayerUnitsGroup& PlayerUnitsController::CreateGroup(BattleObject* target) {
    auto group = std::make_unique<PlayerUnitsGroup>(this, target);
    group->OnEmpty.Subscribe(EmptyGroupHandler::Of<&PlayerUnitsController::HandleEmpty>(this));
    unitGroups.push_back(std::move(group));
    return *unitGroups.back();
}

PlayerUnitsGroup* PlayerUnitsController::FindGroup(BattleObject* unit, PlayerUnitsGroupStates state) {
    if (!unit)
        throw engine::ArgumentNullError("unit");
    const engine::Vector3 at = unit->transform().position();
    for (const auto& group : unitGroups) {
        if (group->State() != state || group->Units().empty())
            continue;
        const BattleObject* first = group->Units().front().Get();
        if (first && engine::Vector3::Distance(first->transform().position(), at) < GROUP_UNIT_DISTANCE)
            return group.get();
    }
    return nullptr;
}

void PlayerUnitsController::ClearGroup(PlayerUnitsGroup& group) {
    group.OnEmpty.Unsubscribe(EmptyGroupHandler::Of<&PlayerUnitsController::HandleEmpty>(this));
    group.Clear();
}

void PlayerUnitsController::HandleEmpty(PlayerUnitsGroup* sender, const EventArgs*) {
    ClearGroup(*sender);
    const auto found = std::find_if(unitGroups.begin(), unitGroups.end(),
                                    [sender](const auto& group) { return group.get() == sender; });
    if (found == unitGroups.end())
        return;
    retiredGroups.push_back(std::move(*found));
    unitGroups.erase(found);
}

// --- targets

void PlayerUnitsController::FindTargetForGroup(PlayerUnitsGroup& group) {
    if (group.Units().empty())
        return;
    BattleObject* first = group.Units().front().Get();
    if (!first)
        return;
    SetTargetForGroup(group, GetTarget(first));
}

void PlayerUnitsController::SetTargetForGroup(PlayerUnitsGroup& group, BattleObject* target) {
    group.UpdateTarget(target);
    if (!target) {
        for (const auto& unit : std::vector(group.Units()))
            if (unit)
                RequireSibling<UnitStateMachine>(*unit, "UnitStateMachine").Set(UnitStates::Idle);
        return;
    }
    if (group.State() == PlayerUnitsGroupStates::Active)
        MoveGroup(group, target);
}

void PlayerUnitsController::PruneStageObjects() {
    std::erase_if(stageObjects, [](const engine::Ref<BattleObject>& ref) {
        const BattleObject* object = ref.Get();
        if (!object || !object->gameObject().activeInHierarchy())
            return true;
        if (auto* health = object->GetComponent<UnitHealth>(); health && static_cast<int>(health->Current()) <= 0)
            return true;
        auto* part = object->GetComponent<CastleDurability>();
        return part && static_cast<int>(part->Durability()) <= 0;
    });
}

BattleObject* PlayerUnitsController::GetTarget(BattleObject* unit) {
    if (!unit)
        throw engine::ArgumentNullError("unit");
    UnitMovement& movement = RequireSibling<UnitMovement>(*unit, "UnitMovement");
    UnitShoot* shoot = unit->GetComponent<UnitShoot>();
    PruneStageObjects();

    struct Candidate {
        BattleObject* object;
        float distance;
        float rank;
    };
    const engine::Vector3 from = unit->transform().position();
    std::vector<Candidate> candidates;
    for (const auto& object : stageObjects) {
        const float distance = engine::Vector3::Distance(from, object->transform().position());
        candidates.push_back({object.Get(), distance, distance});
    }
    // Stable sorts: at equal distances castle parts stay before soldiers, each in the stage's order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    if (!shoot) {
        std::erase_if(candidates, [](const Candidate& c) { return StandingPartUnder(*c.object) != nullptr; });
        for (Candidate& c : candidates)
            if (const Enemy* enemy = c.object->GetComponent<Enemy>(); enemy && !enemy->IsOnTheGround())
                c.rank += DISTANCE_TO_NOT_GROUNDED_TARGETS;
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
    }

    BattleObject* chosen = nullptr;
    for (const Candidate& c : candidates) {
        // A shooter needs no path to a soldier it can already hit.
        const bool inRange = shoot && c.object->GetComponent<UnitStateMachine>() && c.distance <= shoot->Range();
        if (inRange || movement.WithinReach(c.object)) {
            chosen = c.object;
            break;
        }
    }
    if (!chosen || !shoot)
        return chosen;
    // A shooter aims at the soldier on the part it can reach, and keeps the part for its way there.
    if (const auto* part = chosen->GetComponent<CastleDurability>()) {
        for (const auto& object : stageObjects)
            if (const Enemy* enemy = object->GetComponent<Enemy>(); enemy && enemy->CastleObject() == part)
                return object.Get();
    }
    return chosen;
}

// --- sending off and arriving

void PlayerUnitsController::MoveGroup(PlayerUnitsGroup& group, BattleObject* target) {
    BattleObject* walkTo = target;
    std::optional<float> stoppingDistance;
    if (CastleDurability* part = StandingPartUnder(*target)) {
        walkTo = &RequireSibling<BattleObject>(*part, "BattleObject");
        if (const BattleObject* first = group.Units().empty() ? nullptr : group.Units().front().Get())
            stoppingDistance = RequireSibling<UnitAttack>(*first, "UnitAttack").Range();
    }
    for (const auto& ref : std::vector(group.Units())) {
        BattleObject* unit = ref.Get();
        if (!unit)
            continue;
        auto& state = RequireSibling<UnitStateMachine>(*unit, "UnitStateMachine");
        if (state.Current() == UnitStates::Disappear || state.Current() == UnitStates::Dead)
            continue;
        auto& movement = RequireSibling<UnitMovement>(*unit, "UnitMovement");
        if (stoppingDistance)
            movement.SetDestination(walkTo, *stoppingDistance);
        else
            movement.SetDestination(walkTo);
        if (!Contains(subscribedUnitMovements, &movement)) {
            movement.OnPosition.Subscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitReachPosition>(this));
            subscribedUnitMovements.emplace_back(&movement);
        }
        state.Set(UnitStates::Walk);
    }
}

void PlayerUnitsController::HandleUnitReachPosition(engine::Object* sender, const EventArgs*) {
    auto* movement = static_cast<UnitMovement*>(sender);
    if (!movement->gameObject().activeInHierarchy())
        throw engine::OperationCancelledError("Unit '" + movement->name() +
                                              "' already disabled, but you still trying to proceed it's logic.");
    UnsubscribeReachPosition(*movement);
    UnitReachTargetPosition(movement);
}

void PlayerUnitsController::UnitReachTargetPosition(UnitMovement* unitMovement) {
    if (!unitMovement)
        throw engine::ArgumentNullError("unitMovement");
    auto& attack = RequireSibling<UnitAttack>(*unitMovement, "UnitAttack");
    auto& state = RequireSibling<UnitStateMachine>(*unitMovement, "UnitStateMachine");
    BattleObject* target = attack.Target();
    if (!target) {
        state.Set(UnitStates::Idle);
        return;
    }
    if (auto* part = target->GetComponent<CastleDurability>()) {
        // The unit is spent on the part: it goes back to the pool and is no longer this controller's.
        UnsubscribeUnitDead(RequireSibling<UnitHealth>(*unitMovement, "UnitHealth"));
        state.Set(UnitStates::Disappear);
        part->Reduce();
        if (_onUnitCollisionWithCastle)
            _onUnitCollisionWithCastle->Invoke(&RequireSibling<BattleObject>(*unitMovement, "BattleObject"));
        return;
    }
    if (!target->GetComponent<UnitHealth>())
        throw engine::NotSupportedError("The game object '" + target->name() + "' is not supported!");
    state.Set(UnitStates::Fight);
    if (!Contains(subscribedUnitAttacks, &attack)) {
        subscribedUnitAttacks.emplace_back(&attack);
        attack.OnDealDamage.Subscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitDealDamage>(this));
    }
}

// --- blows and deaths

void PlayerUnitsController::HandleUnitDealDamage(engine::Object* sender, const EventArgs*) {
    auto* attack = static_cast<UnitAttack*>(sender);
    if (BattleObject* target = attack->Target()) {
        if (auto* health = target->GetComponent<UnitHealth>()) {
            // The target struck, not whatever the group turned to while it died.
            health->Subtract(attack, attack->Damage());
            if (static_cast<int>(health->Current()) > 0)
                return;
        }
    }
    UnsubscribeDealDamage(*attack);
}

void PlayerUnitsController::HandleUnitDead(engine::Object* sender, const EventArgs*) {
    auto* health = static_cast<UnitHealth*>(sender);
    UnsubscribeUnitDead(*health);
    if (auto* movement = health->GetComponent<UnitMovement>())
        UnsubscribeReachPosition(*movement);
    if (auto* attack = health->GetComponent<UnitAttack>())
        UnsubscribeDealDamage(*attack);
    RequireSibling<UnitStateMachine>(*health, "UnitStateMachine").Set(UnitStates::Dead);
    // A death heard by a dispatch that outlived the disabling is no longer this controller's to hide.
    if (IsActiveAndEnabled())
        StartCoroutine(HideUnit(health->GetComponent<BattleObject>()));
}

engine::Routine PlayerUnitsController::HideUnit(engine::Ref<BattleObject> unit) {
    if (!unit)
        throw engine::ArgumentNullError("unit");
    co_await engine::WaitForSeconds{HIDE_UNIT_DURATION};
    // The unit's object may have gone with its pool meanwhile.
    if (BattleObject* hidden = unit.Get())
        RequireSibling<UnitStateMachine>(*hidden, "UnitStateMachine").Set(UnitStates::Hide);
}

// --- spawning

void PlayerUnitsController::HandleUnitSpawn(engine::Object*, const std::any& data) {
    // An announcement without a unit leaves nothing to group.
    if (!data.has_value())
        return;
    auto* const* info = std::any_cast<UnitInfo*>(&data);
    if (!info)
        throw engine::InvalidCastError("The unit spawned channel carries something other than a unit's UnitInfo.");
    if (!*info)
        return;
    BattleObject& unit = RequireSibling<BattleObject>(**info, "BattleObject");
    RequireSibling<UnitStateMachine>(unit, "UnitStateMachine").Set(UnitStates::Idle);
    SubscribeUnitDead(RequireSibling<UnitHealth>(unit, "UnitHealth"));
    PlayerUnitsGroup* group = FindGroup(&unit, PlayerUnitsGroupStates::Spawned);
    if (!group)
        group = &CreateGroup(GetTarget(&unit));
    group->AddUnit(&unit);
}

void PlayerUnitsController::HandleSpawnFinish(engine::Object*, const EventArgs*) {
    std::vector<PlayerUnitsGroup*> waiting;
    for (const auto& group : unitGroups)
        if (group->State() == PlayerUnitsGroupStates::Spawned)
            waiting.push_back(group.get());
    for (PlayerUnitsGroup* group : waiting) {
        group->ChangeState(PlayerUnitsGroupStates::Active);
        if (BattleObject* target = group->Target())
            MoveGroup(*group, target);
    }
}

// --- subscriptions

void PlayerUnitsController::SubscribeUnitDead(UnitHealth& health) {
    if (Contains(subscribedUnitHealths, &health))
        return;
    health.OnDead.Subscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitDead>(this));
    subscribedUnitHealths.emplace_back(&health);
}

void PlayerUnitsController::UnsubscribeUnitDead(UnitHealth& health) {
    if (Remove(subscribedUnitHealths, &health))
        health.OnDead.Unsubscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitDead>(this));
}

void PlayerUnitsController::UnsubscribeReachPosition(UnitMovement& movement) {
    if (Remove(subscribedUnitMovements, &movement))
        movement.OnPosition.Unsubscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitReachPosition>(this));
}

void PlayerUnitsController::UnsubscribeDealDamage(UnitAttack& attack) {
    if (Remove(subscribedUnitAttacks, &attack))
        attack.OnDealDamage.Unsubscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitDealDamage>(this));
}

void PlayerUnitsController::Register() {
    engine::TypeRegistry::Instance()
        .Register<PlayerUnitsController>("PlayerUnitsController")
        .Field("_onUnitSpawn", &PlayerUnitsController::_onUnitSpawn)
        .Field("_onSpawnFinish", &PlayerUnitsController::_onSpawnFinish)
        .Field("_onUnitCollisionWithCastle", &PlayerUnitsController::_onUnitCollisionWithCastle)
        .Field("_battle", &PlayerUnitsController::_battle);
}

}  // namespace Project_Karvold
