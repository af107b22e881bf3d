/*
 * Runs the units of one side of a battle: gathers spawned units into groups by nearness, gives
 * each group a target among the stage's castle parts and soldiers, and walks its units there to
 * fight or to be spent on a part. A spawn announcement puts a unit into a Spawned group, the end
 * of spawning makes such groups Active and sends them off, and arrivals, blows and deaths come
 * back through handlers on the units' own components. The fixed step steps the fallbacks and, at
 * intervals, seeks targets for groups without one. The subscribed sets keep each handler from
 * being attached twice, and groups taken out of play wait in retiredGroups because a dispatch may
 * still be calling them.
 */
#include "game/combat/PlayerUnitsController.h"

#include <algorithm>
#include <functional>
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
#include "platform/engine/Frame.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

using TorvaneInt::EventSystem::CustomEvent;
using TorvaneInt::EventSystem::EmptyEvent;
using TorvaneInt::EventSystem::EventArgs;

namespace {

using SignalHandler = TorvaneInt::EventSystem::Handler<engine::Object*, const EventArgs*>;
using EmptyGroupHandler = PlayerUnitsGroup::EmptyHandlers::HandlerType;

// Throws where the component is missing, so a stage object set up wrongly stops the activation
// instead of silently never being a target.
BattleObject& BattleObjectOf(const engine::SceneObject& object) {
    if (BattleObject* found = object.GetComponent<BattleObject>())
        return *found;
    throw engine::MissingComponentError("BattleObject", object.name());
}

// A soldier on a castle part that still stands cannot be reached on foot.
CastleDurability* StandingPartUnder(const Enemy* enemy) {
    CastleDurability* part = enemy ? enemy->CastleObject() : nullptr;
    // Durability is compared as a whole number, so a part with 0.6 left would count as fallen and
    // the soldier on it as reachable on foot.
    return part && static_cast<int>(part->Durability()) > 0 ? part : nullptr;
}

}  // namespace

// Without a battle or a stage the controller still hears spawns and groups units, but it has no
// targets to give them. OnDeactivate empties stageTargets, so an activation after it collects the
// stage afresh.
void PlayerUnitsController::OnActivate() {
    if (_onUnitSpawn)
        _onUnitSpawn->Subscribe(CustomEvent::Handler::Of<&PlayerUnitsController::HandleUnitSpawn>(this));
    if (_onSpawnFinish)
        _onSpawnFinish->Subscribe(EmptyEvent::Handler::Of<&PlayerUnitsController::HandleSpawnFinish>(this));

    sinceTargetSearch = 0;
    withoutTargets = 0;
    StageComponent* stage = _battle ? _battle->Stage() : nullptr;
    if (!stage)
        return;
    // Castle parts go in before soldiers: the order of adding settles ties between equal
    // candidates in GetTarget.
    if (auto* castle = stage->GetComponent<StageCastle>())
        for (engine::SceneObject* part : castle->GetAll())
            stageTargets.Add(BattleObjectOf(*part));
    if (auto* soldiers = stage->GetComponent<StageUnits>())
        for (engine::SceneObject* soldier : soldiers->GetAll())
            stageTargets.Add(BattleObjectOf(*soldier));
}

void PlayerUnitsController::OnDeactivate() {
    if (_onUnitSpawn)
        _onUnitSpawn->Unsubscribe(CustomEvent::Handler::Of<&PlayerUnitsController::HandleUnitSpawn>(this));
    if (_onSpawnFinish)
        _onSpawnFinish->Unsubscribe(EmptyEvent::Handler::Of<&PlayerUnitsController::HandleSpawnFinish>(this));
    // Ends the waits of HideUnit still pending, so no unit is hidden on behalf of a controller
    // that is off.
    StopAllRoutines();
    stageTargets.Clear();

    // A component destroyed meanwhile leaves an empty ref in the set, and there is nothing left to
    // unsubscribe from.
    for (const auto& movement : subscribedUnitMovements.Take())
        if (movement)
            movement->OnPosition.Unsubscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitReachPosition>(this));
    for (const auto& attack : subscribedUnitAttacks.Take())
        if (attack)
            attack->OnDealDamage.Unsubscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitDealDamage>(this));
    for (const auto& health : subscribedUnitHealths.Take())
        if (health)
            health->OnDead.Unsubscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitDead>(this));

    // The list is emptied before the loop, so code reached from ClearGroup finds no live group.
    // The groups are kept rather than destroyed, since the deactivation may itself have been set
    // off from within a group's dispatch.
    for (auto& group : std::exchange(unitGroups, {})) {
        ClearGroup(*group);
        retiredGroups.push_back(std::move(group));
    }
    fallbacks.Clear();
}

void PlayerUnitsController::OnFixedStep(const engine::Frame& frame) {
    // No dispatch that began before this step is still running.
    retiredGroups.clear();
    // Comes before the fallbacks' step, which asks stageTargets for near opponents through
    // OpponentsOf.
    stageTargets.Moved();
    fallbacks.Step(frame.gameSeconds, *this);
    // The time past the interval is dropped, not carried over: with an interval of 0.5 and steps
    // of 0.2, the sum reaches 0.6 on the third step, the search runs, and counting starts again
    // from 0.
    sinceTargetSearch += frame.fixedStepSeconds;
    if (sinceTargetSearch < TARGET_SEARCH_INTERVAL)
        return;
    sinceTargetSearch = 0;
    // Searching comes first, so a group that finds a target now already counts as having one in
    // the check that follows.
    SearchTargetsOfIdleGroups();
    WatchForNoTargetLeft(TARGET_SEARCH_INTERVAL);
}

// --- groups

PlayerUnitsGroup& PlayerUnitsController::CreateGroup(BattleObject* target) {
    // Groups are held by pointer, so the reference returned here stays good when unitGroups grows
    // or loses another group.
    auto group = std::make_unique<PlayerUnitsGroup>(this, target);
    group->OnEmpty.Subscribe(EmptyGroupHandler::Of<&PlayerUnitsController::HandleEmpty>(this));
    unitGroups.push_back(std::move(group));
    return *unitGroups.back();
}

// Nearness is measured to a group's first unit alone, and the first group that fits is taken, not
// the nearest. With a limit of 5, a unit 4 away from an earlier group's first unit joins it even
// if a later group's stands 1 away. A group whose first unit is gone is passed over.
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
    // Unsubscribed before the clearing, so that emptying the group here cannot lead back into
    // HandleEmpty.
    group.OnEmpty.Unsubscribe(EmptyGroupHandler::Of<&PlayerUnitsController::HandleEmpty>(this));
    group.Clear();
}

// Runs inside the sender's own OnEmpty dispatch, so the group must outlive this call: it moves to
// retiredGroups and is destroyed at the start of a later fixed step.
void PlayerUnitsController::HandleEmpty(PlayerUnitsGroup* sender, const EventArgs*) {
    ClearGroup(*sender);
    const auto found = std::find_if(unitGroups.begin(), unitGroups.end(),
                                    [sender](const auto& group) { return group.get() == sender; });
    // OnDeactivate may have taken the group out of the list already, and then it is the one that
    // retires it.
    if (found == unitGroups.end())
        return;
    retiredGroups.push_back(std::move(*found));
    unitGroups.erase(found);
}

// --- targets

void PlayerUnitsController::FindTargetForGroup(PlayerUnitsGroup& group) {
    // An empty group has no first unit to search from, and front() on an empty list is undefined.
    if (group.Units().empty())
        return;
    BattleObject* first = group.Units().front().Get();
    if (!first)
        return;
    // The whole group shares the target that suits its first unit, judged from where that unit
    // stands and by whether it shoots. Finding none is passed on too, as null.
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
    // A Spawned group only notes its target; HandleSpawnFinish sends it off once the group is
    // Active.
    if (group.State() == PlayerUnitsGroupStates::Active)
        MoveGroup(group, target);
}

void PlayerUnitsController::SearchTargetsOfIdleGroups() {
    // The groups are picked out first because giving one a target may change unitGroups. The
    // pointers stay good through the second loop, as a group retired meanwhile is not destroyed
    // before the next fixed step.
    std::vector<PlayerUnitsGroup*> idle;
    for (const auto& group : unitGroups)
        if (group->State() == PlayerUnitsGroupStates::Active && !group->Target())
            idle.push_back(group.get());
    // A group retired meanwhile has no units left, and finding it a target does nothing.
    for (PlayerUnitsGroup* group : idle)
        FindTargetForGroup(*group);
}

// Measures how long the groups have been without anything to do, in one unbroken stretch: a single
// check that finds a target, a Spawned group or a busy unit starts the count again from 0.
void PlayerUnitsController::WatchForNoTargetLeft(float seconds) {
    // A group still gathering its touch's units may yet be sent at something the next touch finds.
    // A unit fighting or walking at a target of its own, its group's gone, still moves the battle on.
    const auto busy = [](const engine::Ref<BattleObject>& ref) {
        const BattleObject* unit = ref.Get();
        const auto* state = unit ? unit->GetComponent<UnitStateMachine>() : nullptr;
        return state && (state->Current() == UnitStates::Fight || state->Current() == UnitStates::Walk);
    };
    const bool anyTarget = std::any_of(unitGroups.begin(), unitGroups.end(), [&](const auto& group) {
        return group->Target() || group->State() == PlayerUnitsGroupStates::Spawned ||
               std::any_of(group->Units().begin(), group->Units().end(), busy);
    });
    // With no groups at all the count does not run either, so an empty field before the first
    // spawn is not reported.
    if (unitGroups.empty() || anyTarget) {
        withoutTargets = 0;
        return;
    }
    // The count is not reset by the report, so the channel is invoked again at each further check
    // while nothing changes. With checks of 0.5 and a limit of 2, the first report comes at the
    // fourth check and the next at the fifth.
    withoutTargets += seconds;
    if (withoutTargets >= NO_TARGET_SECONDS && _onNoTargetLeft)
        _onNoTargetLeft->Invoke(this);
}

// Hands out a reference to a list that changes with the stage, not a copy, so a caller should not
// hold on to it.
const std::vector<engine::Ref<BattleObject>>& PlayerUnitsController::StageObjects() {
    stageTargets.Prune();
    return stageTargets.Objects();
}

// Chooses what a unit is to be sent at, or null when no candidate qualifies. A unit on foot is
// offered no soldier on a standing part, while a shooter may be given one and is then walked to
// the part by WalkFor.
BattleObject* PlayerUnitsController::GetTarget(BattleObject* unit) {
    if (!unit)
        throw engine::ArgumentNullError("unit");
    UnitMovement& movement = RequireSibling<UnitMovement>(*unit, "UnitMovement");
    UnitShoot* shoot = unit->GetComponent<UnitShoot>();

    // Tried by rank, then distance, then the stage's order: what a stable sort by distance followed by a stable sort
    // by rank gives, castle parts staying before soldiers at equal distances. Reach tests are navigation queries, so
    // candidates are ordered only as far as the first that qualifies.
    const auto rankOf = [&](std::size_t i, float distance) -> std::optional<float> {
        const Enemy* enemy = stageTargets.PartsAt(i).enemy.Get();
        if (!shoot && StandingPartUnder(enemy))
            return std::nullopt;
        // The addition makes units on foot prefer soldiers on the ground without ruling the others
        // out. Were it 10, a soldier off the ground at distance 3 would rank 13, behind one on the
        // ground at 12 but ahead of one at 14.
        return !shoot && enemy && !enemy->IsOnTheGround() ? distance + DISTANCE_TO_NOT_GROUNDED_TARGETS : distance;
    };
    const auto takes = [&](std::size_t i, float distance) {
        // A shooter needs no path to a soldier it can already hit.
        const bool inRange = shoot && stageTargets.PartsAt(i).stateMachine && distance <= shoot->Range();
        return inRange || movement.WithinReach(stageTargets.At(i));
    };
    const std::optional<std::size_t> first = stageTargets.FirstTaken(unit->transform().position(), rankOf, takes);
    BattleObject* chosen = first ? stageTargets.At(*first) : nullptr;
    if (!chosen || !shoot)
        return chosen;
    // A shooter aims at the soldier on the part it can reach, and keeps the part for its way there.
    if (const auto* part = chosen->GetComponent<CastleDurability>()) {
        // Takes the first soldier in play in the stage's order, not the nearest to the shooter.
        // With nobody in play on the part, the part itself remains the target.
        for (std::size_t i = 0; i < stageTargets.size(); ++i)
            if (const Enemy* enemy = stageTargets.PartsAt(i).enemy.Get();
                enemy && enemy->CastleObject() == part && stageTargets.InPlay(i))
                return stageTargets.At(i);
    }
    return chosen;
}

// --- sending off and arriving

void PlayerUnitsController::MoveGroup(PlayerUnitsGroup& group, BattleObject* target) {
    // The way is worked out once and shared by the group. The loop runs over a copy of the units,
    // so a change to the group on the way does not upset it, and a unit that keeps its own target
    // is not sent at all.
    const Walk walk = WalkFor(group, target);
    for (const auto& ref : std::vector(group.Units()))
        if (BattleObject* unit = ref.Get(); unit && !fallbacks.KeepOwnTarget(*unit, target))
            MoveUnit(*unit, walk);
}

// Splits where units walk from what they aim at. For a soldier on a standing part the destination
// becomes the part, with the first unit's range as stopping distance: with a range of 6, units
// stop 6 short of it. For other targets the distance stays unset and MoveUnit leaves it to the
// movement. The target must not be null.
PlayerUnitsController::Walk PlayerUnitsController::WalkFor(const PlayerUnitsGroup& group, BattleObject* target) const {
    Walk walk{.to = target, .stoppingDistance = std::nullopt};
    if (CastleDurability* part = StandingPartUnder(target->GetComponent<Enemy>())) {
        walk.to = &RequireSibling<BattleObject>(*part, "BattleObject");
        if (const BattleObject* first = group.Units().empty() ? nullptr : group.Units().front().Get())
            walk.stoppingDistance = RequireSibling<UnitAttack>(*first, "UnitAttack").Range();
    }
    return walk;
}

void PlayerUnitsController::MoveUnit(BattleObject& unit, const Walk& walk) {
    auto& state = RequireSibling<UnitStateMachine>(unit, "UnitStateMachine");
    if (state.Current() == UnitStates::Disappear || state.Current() == UnitStates::Dead)
        return;
    auto& movement = RequireSibling<UnitMovement>(unit, "UnitMovement");
    if (walk.stoppingDistance)
        movement.SetDestination(walk.to, *walk.stoppingDistance);
    else
        movement.SetDestination(walk.to);
    // A unit sent on again before it arrived is in the set already. A second subscription would
    // have its arrival handled twice.
    if (subscribedUnitMovements.Add(&movement))
        movement.OnPosition.Subscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitReachPosition>(this));
    state.Set(UnitStates::Walk);
    // The fallbacks' next step drops the unit if its state is no longer Walk or its attack's
    // target is not the one told here.
    fallbacks.Walking(unit, *walk.to);
}

void PlayerUnitsController::HandleUnitReachPosition(engine::Object* sender, const EventArgs*) {
    // The cast holds because this handler is subscribed to nothing but the OnPosition of a
    // UnitMovement.
    auto* movement = static_cast<UnitMovement*>(sender);
    if (!movement->sceneObject().IsActiveInTree())
        throw engine::OperationCancelledError("Unit '" + movement->name() +
                                              "' already disabled, but you still trying to proceed it's logic.");
    // An arrival is heard once per walk. Unsubscribing before acting on it leaves MoveUnit free to
    // subscribe again for the next one.
    UnsubscribeReachPosition(*movement);
    UnitReachTargetPosition(movement);
}

// The attack's target at the moment of arrival decides, not the one the unit set out for: none
// leaves it idle, a castle part uses the unit up, and anything with health is fought.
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
        // Its death is no longer heard by now, so nothing that follows from disappearing can run
        // HandleUnitDead and start a HideUnit for a unit given back.
        state.Set(UnitStates::Disappear);
        part->Reduce();
        // Announced after the part was reduced, so listeners find its new durability.
        if (_onUnitCollisionWithCastle)
            _onUnitCollisionWithCastle->Invoke(&RequireSibling<BattleObject>(*unitMovement, "BattleObject"));
        return;
    }
    if (!target->GetComponent<UnitHealth>())
        throw engine::NotSupportedError("The game object '" + target->name() + "' is not supported!");
    state.Set(UnitStates::Fight);
    // A unit that arrives while its blows are still heard must not subscribe twice, or one blow
    // would do its damage twice.
    if (subscribedUnitAttacks.Add(&attack))
        attack.OnDealDamage.Subscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitDealDamage>(this));
    // Fighting reads the target from the unit's attack, and takes a target other than the group's
    // as the unit's own.
    fallbacks.Fighting(RequireSibling<BattleObject>(*unitMovement, "BattleObject"));
}

// --- units that cannot get at their group's target

PlayerUnitsGroup* PlayerUnitsController::GroupOf(const BattleObject& unit) const {
    // Looks through the groups unit by unit. Null means the unit belongs to no live group, and
    // RejoinGroup then idles it.
    for (const auto& group : unitGroups)
        for (const auto& member : group->Units())
            if (member.Get() == &unit)
                return group.get();
    return nullptr;
}

// Called from within the fallbacks' step when a unit is to turn to an opponent of its own. It only
// appends: ChooseOwnTarget empties the list beforehand, and the order of appending settles equal
// ranks.
void PlayerUnitsController::OpponentsOf(BattleObject& unit, float within,
                                        std::vector<FallbackTargets::Opponent>& opponents) {
    const bool shooter = unit.GetComponent<UnitShoot>() != nullptr;
    stageTargets.Near(unit.transform().position(), within, nearby);
    for (const std::size_t i : nearby) {
        const StageTargets::Parts& parts = stageTargets.PartsAt(i);
        const Enemy* enemy = parts.enemy.Get();
        // Castle parts are no unit's own target, nor soldiers only reached through their part.
        if (!parts.stateMachine || StandingPartUnder(enemy))
            continue;
        const bool offTheGround = !shooter && enemy && !enemy->IsOnTheGround();
        // The fallbacks add this to the opponent's distance from the unit plus its distance from
        // the group's target. With an addition of 10, a soldier 3 from the unit and 4 from that
        // target ranks 17.
        opponents.push_back({stageTargets.At(i), offTheGround ? DISTANCE_TO_NOT_GROUNDED_TARGETS : 0.0f});
    }
}

void PlayerUnitsController::RejoinGroup(BattleObject& unit) {
    PlayerUnitsGroup* group = GroupOf(unit);
    // A group still in Spawned has not been sent off, so its unit waits idle even if the group has
    // a target.
    BattleObject* target = group && group->State() == PlayerUnitsGroupStates::Active ? group->Target() : nullptr;
    // Set before the walk, since the unit may still be aiming at an opponent of its own, and on
    // arrival it fights whatever its attack aims at.
    RequireSibling<UnitAttack>(unit, "UnitAttack").SetTarget(target);
    if (!target) {
        RequireSibling<UnitStateMachine>(unit, "UnitStateMachine").Set(UnitStates::Idle);
        return;
    }
    MoveUnit(unit, WalkFor(*group, target));
}

// --- blows and deaths

void PlayerUnitsController::HandleUnitDealDamage(engine::Object* sender, const EventArgs*) {
    // A fighter stays subscribed as long as its target has health left. Against 10 health, blows
    // of 4 leave 6, then 2, and the third ends it. A target that is gone or has no health
    // component ends it at once, and the next arrival at a unit subscribes again.
    auto* attack = static_cast<UnitAttack*>(sender);
    if (BattleObject* target = attack->Target()) {
        if (auto* health = target->GetComponent<UnitHealth>()) {
            // The target struck, not whatever the group turned to while it died.
            health->Subtract(attack, attack->Damage());
            // Read after the subtraction, as a whole number: 0.4 left counts as dead, in line with
            // InPlay in the fallbacks.
            if (static_cast<int>(health->Current()) > 0)
                return;
        }
    }
    UnsubscribeDealDamage(*attack);
}

void PlayerUnitsController::HandleUnitDead(engine::Object* sender, const EventArgs*) {
    auto* health = static_cast<UnitHealth*>(sender);
    // All three subscriptions go before the state changes, so a dead unit can neither arrive nor
    // strike, and one taken from the pool again starts with none left over.
    UnsubscribeUnitDead(*health);
    if (auto* movement = health->GetComponent<UnitMovement>())
        UnsubscribeReachPosition(*movement);
    if (auto* attack = health->GetComponent<UnitAttack>())
        UnsubscribeDealDamage(*attack);
    RequireSibling<UnitStateMachine>(*health, "UnitStateMachine").Set(UnitStates::Dead);
    // A death heard by a dispatch that outlived the disabling is no longer this controller's to hide.
    if (IsActiveAndEnabled())
        StartRoutine(HideUnit(health->GetComponent<BattleObject>()));
}

// The Ref is taken by value, so the routine keeps its own copy across the wait and can tell
// afterwards whether the unit still exists, which a plain pointer could not.
engine::Routine PlayerUnitsController::HideUnit(engine::Ref<BattleObject> unit) {
    if (!unit)
        throw engine::ArgumentNullError("unit");
    co_await engine::WaitSeconds{HIDE_UNIT_DURATION};
    // The unit's object may have gone with its pool meanwhile.
    if (BattleObject* hidden = unit.Get())
        RequireSibling<UnitStateMachine>(*hidden, "UnitStateMachine").Set(UnitStates::Hide);
}

// --- spawning

void PlayerUnitsController::HandleUnitSpawn(engine::Object*, const std::any& data) {
    // An announcement without a unit leaves nothing to group.
    if (!data.has_value())
        return;
    // The pointer form of any_cast gives null for another type instead of throwing, which lets the
    // error below name the channel. The type must match exactly: the channel has to carry a
    // UnitInfo*, not a pointer to const.
    auto* const* info = std::any_cast<UnitInfo*>(&data);
    if (!info)
        throw engine::InvalidCastError("The unit spawned channel carries something other than a unit's UnitInfo.");
    if (!*info)
        return;
    BattleObject& unit = RequireSibling<BattleObject>(**info, "BattleObject");
    RequireSibling<UnitStateMachine>(unit, "UnitStateMachine").Set(UnitStates::Idle);
    // A unit from the pool may come by here again; the set keeps its death from being heard twice.
    SubscribeUnitDead(RequireSibling<UnitHealth>(unit, "UnitHealth"));
    // Only groups still in Spawned take newcomers. A unit appearing beside an Active group starts
    // or joins another, since that group has already been sent off.
    PlayerUnitsGroup* group = FindGroup(&unit, PlayerUnitsGroupStates::Spawned);
    // The target search, with its navigation queries, is made for the first unit of a group alone;
    // those joining later share its result.
    if (!group)
        group = &CreateGroup(GetTarget(&unit));
    group->AddUnit(&unit);
}

// Picks the groups out before touching them, since sending units off may change unitGroups. A
// group without a target becomes Active all the same, which is what lets SearchTargetsOfIdleGroups
// look for one later.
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
    if (subscribedUnitHealths.Add(&health))
        health.OnDead.Subscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitDead>(this));
}

// Does nothing when the health is not in the set, so the paths of death and of being spent on a
// part can call it without checking first.
void PlayerUnitsController::UnsubscribeUnitDead(UnitHealth& health) {
    if (subscribedUnitHealths.Remove(&health))
        health.OnDead.Unsubscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitDead>(this));
}

void PlayerUnitsController::UnsubscribeReachPosition(UnitMovement& movement) {
    if (subscribedUnitMovements.Remove(&movement))
        movement.OnPosition.Unsubscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitReachPosition>(this));
}

void PlayerUnitsController::UnsubscribeDealDamage(UnitAttack& attack) {
    if (subscribedUnitAttacks.Remove(&attack))
        attack.OnDealDamage.Unsubscribe(SignalHandler::Of<&PlayerUnitsController::HandleUnitDealDamage>(this));
}

// The castle collision channel is the one field not required, and UnitReachTargetPosition tests it
// before invoking.
void PlayerUnitsController::Register(engine::TypeRegistry& types) {
    types.Register<PlayerUnitsController>("PlayerUnitsController")
        .Field("_onUnitSpawn", &PlayerUnitsController::_onUnitSpawn)
        .Required()
        .Field("_onSpawnFinish", &PlayerUnitsController::_onSpawnFinish)
        .Required()
        .Field("_onUnitCollisionWithCastle", &PlayerUnitsController::_onUnitCollisionWithCastle)
        .Field("_onNoTargetLeft", &PlayerUnitsController::_onNoTargetLeft)
        .Required()
        .Field("_battle", &PlayerUnitsController::_battle)
        .Required();
}

}  // namespace Project_Karvold
