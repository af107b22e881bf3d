/*
 * Builds the enemy groups of a stage when activated and carries out their decisions until
 * deactivated. SetTargetForGroup is the centre: it aims the members, then sends them walking, lets
 * them fight from their wall, idles them or walks them home. A walking member is heard until it
 * arrives, then starts to fight, and its blows are heard until its target is gone. Members busy
 * with a target of their own are tracked by the fallbacks and come back through RejoinGroup.
 * Groups that end are retired, not destroyed, until the next activation.
 */
#include "game/combat/EnemyUnitsController.h"

#include <algorithm>
#include <functional>

#include "game/battle/Battle.h"
#include "game/data/BattleObject.h"
#include "game/data/StageRegistry.h"
#include "game/enemies/AgressionArea.h"
#include "game/enemies/CastleDurability.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/StageAgressionAreas.h"
#include "game/units/Sibling.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitMovement.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Frame.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

namespace {

using Notification = TorvaneInt::EventSystem::Handler<engine::Object*, const TorvaneInt::EventSystem::EventArgs*>;
using GroupHandler = TorvaneInt::EventSystem::Handler<EnemiesGroup*>;

// CreateGroup is tried once for each kind listed here, so a kind left out would give its soldiers
// no group. Within an area, Groups() returns them in this order.
constexpr EnemyGroupTypes GROUP_ORDER[] = {EnemyGroupTypes::GroundAgressive, EnemyGroupTypes::GroundPassive,
                                           EnemyGroupTypes::UpperAgressive, EnemyGroupTypes::UpperPassive};

// Having a castle part is what makes a soldier an upper one, whether or not that part still
// stands; StandsOnItsPart checks the durability.
EnemyGroupTypes KindOf(const Enemy& enemy) {
    if (enemy.CastleObject())
        return enemy.IsArgressive() ? EnemyGroupTypes::UpperAgressive : EnemyGroupTypes::UpperPassive;
    return enemy.IsArgressive() ? EnemyGroupTypes::GroundAgressive : EnemyGroupTypes::GroundPassive;
}

// A unit that died, disappeared or went back to the pool is no target, even while its area has not dropped it yet:
// the area hears the state change after a group that started tracking the unit itself.
bool InPlay(const UnitStateMachine& unit) {
    const UnitStates state = unit.Current();
    return state != UnitStates::None && state != UnitStates::Disappear && state != UnitStates::Dead &&
           state != UnitStates::Hide;
}

// An upper group still stands on its wall while the first member's part has durability.
bool StandsOnItsPart(const Enemy* first) {
    CastleDurability* part = first ? first->CastleObject() : nullptr;
    // A missing first member or part counts as fallen, and the group then walks to its target as a
    // ground group does.
    return part && static_cast<int>(part->Durability()) > 0;
}

// The attack must have a target, which the callers make sure of first. They drop the result and
// call this for its check: a target without health throws before the member enters Fight.
UnitHealth& HealthToFight(const UnitAttack& attack) {
    BattleObject* aim = attack.Target();
    UnitHealth* health = aim->GetComponent<UnitHealth>();
    if (!health)
        throw engine::NotSupportedError("The game object '" + aim->sceneObject().name() + "' is not supported!");
    return *health;
}

// Compares identities. An entry whose object is destroyed reads null and so matches no live item.
template <class T>
bool Holds(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& held) { return held.Get() == item; });
}

}  // namespace

// The pointers stay valid after a group empties or the controller is deactivated, since it is then
// only moved to the retired list. The next activation destroys it.
std::vector<EnemiesGroup*> EnemyUnitsController::Groups() const {
    std::vector<EnemiesGroup*> all;
    for (const auto& group : enemyGroups)
        all.push_back(group.get());
    return all;
}

void EnemyUnitsController::OnActivate() {
    if (!_battle)
        throw engine::NullReferenceError("EnemyUnitsController '" + name() + "' has no battle in _battle.");
    // Groups of an earlier run are long out of every dispatch by now.
    retiredGroups.clear();
    StageComponent* stage = _battle->Stage();
    // Enabled with no battle under way there is no stage to guard.
    if (!stage)
        return;
    const std::vector<AgressionArea*> areas =
        RequireSibling<StageAgressionAreas>(*stage, "StageAgressionAreas").GetAll();
    // The enemies must be collected before the groups are made, because CreateGroup picks its
    // members from this list.
    for (Enemy* enemy : RequireSibling<StageUnits>(*stage, "StageUnits").GetAll<Enemy>())
        stageEnemies.emplace_back(enemy);
    for (AgressionArea* area : areas) {
        if (!area)
            continue;
        // A kind with no soldier in the area gives null and adds nothing: three aggressive ground
        // soldiers and one passive upper soldier make two groups, not four.
        for (EnemyGroupTypes type : GROUP_ORDER)
            if (auto group = CreateGroup(*area, type))
                enemyGroups.push_back(std::move(group));
    }
    // Covers the whole stage list, so a soldier that found no group is also set to Dead and hidden
    // when it dies.
    for (const auto& enemy : stageEnemies)
        RequireSibling<UnitHealth>(*enemy, "UnitHealth")
            .OnDead.Subscribe(Notification::Of<&EnemyUnitsController::HandleStageEnemyDead>(this));
}

void EnemyUnitsController::OnDeactivate() {
    // Ends the waiting HideEnemy routines, so none of them touches an enemy after deactivation.
    StopAllRoutines();
    for (const auto& movement : subscribedEnemyMovements.Take())
        if (UnitMovement* m = movement.Get())
            m->OnPosition.Unsubscribe(Notification::Of<&EnemyUnitsController::HandleEnemyReachPosition>(this));
    for (const auto& attack : subscribedEnemyAttacks.Take())
        if (UnitAttack* a = attack.Get())
            a->OnDealDamage.Unsubscribe(Notification::Of<&EnemyUnitsController::HandleEnemyDealDamage>(this));
    for (const auto& enemy : stageEnemies)
        if (Enemy* e = enemy.Get())
            if (auto* health = e->GetComponent<UnitHealth>())
                health->OnDead.Unsubscribe(Notification::Of<&EnemyUnitsController::HandleStageEnemyDead>(this));
    stageEnemies.clear();
    for (auto& group : enemyGroups) {
        // Sets the remaining members to None. The movement, attack and death handlers are already
        // off by now, so this controller does not react to what follows from that.
        ClearGroup(*group);
        retiredGroups.push_back(std::move(group));
    }
    // Only the null pointers left by the moves are dropped here; the groups themselves live on in
    // the retired list.
    enemyGroups.clear();
    fallbacks.Clear();
}

std::unique_ptr<EnemiesGroup> EnemyUnitsController::CreateGroup(AgressionArea& area, EnemyGroupTypes type) {
    // Gathered before the group exists, since its constructor already subscribes to the area and
    // an empty group should not. Stage order decides which soldier becomes the first member and so
    // stands for the group.
    std::vector<Enemy*> candidates;
    for (const auto& enemy : stageEnemies)
        if (Enemy* e = enemy.Get(); e && e->Area() == &area && KindOf(*e) == type)
            candidates.push_back(e);
    if (candidates.empty())
        return nullptr;
    auto group = std::make_unique<EnemiesGroup>(type, &area, this);
    for (Enemy* e : candidates)
        group->AddEnemy(e);
    group->OnEmpty.Subscribe(GroupHandler::Of<&EnemyUnitsController::HandleGroupEmpty>(this));
    return group;
}

// The group's handler goes first, then its members, so nothing in the clearing can lead back into
// HandleGroupEmpty.
void EnemyUnitsController::ClearGroup(EnemiesGroup& group) {
    group.OnEmpty.Unsubscribe(GroupHandler::Of<&EnemyUnitsController::HandleGroupEmpty>(this));
    group.Clear();
}

void EnemyUnitsController::HandleGroupEmpty(EnemiesGroup* group) {
    // The group has no members left but still hears its area and perhaps a target; clearing ends
    // both.
    ClearGroup(*group);
    const auto found =
        std::find_if(enemyGroups.begin(), enemyGroups.end(), [group](const auto& held) { return held.get() == group; });
    if (found == enemyGroups.end())
        return;
    // The group is still on the call stack that emptied it, and a dispatch that began before may still call it once.
    retiredGroups.push_back(std::move(*found));
    // Removes the null pointer that the move left behind, which GroupOf and Groups would otherwise
    // come across.
    enemyGroups.erase(found);
}

// Picks the nearest unit in play, measured from the group's first member.
UnitStateMachine* EnemyUnitsController::GetTarget(const EnemiesGroup& group) const {
    const AgressionArea* area = group.Area();
    const Enemy* first = group.First();
    if (!area || !first || area->Targets().empty())
        return nullptr;
    // A separate list keeps the area's own order untouched by the sort, and leaves out destroyed
    // units, which the comparison could not read.
    std::vector<UnitStateMachine*> units;
    for (const auto& unit : area->Targets())
        if (UnitStateMachine* u = unit.Get())
            units.push_back(u);
    const engine::Vector3 from = first->transform().position();
    // Stable, so units at equal distance keep the order in which the area lists them.
    std::stable_sort(units.begin(), units.end(), [from](const UnitStateMachine* a, const UnitStateMachine* b) {
        return engine::Vector3::Distance(a->transform().position(), from) <
               engine::Vector3::Distance(b->transform().position(), from);
    });
    // The first match is the nearest one in play: with units at 3, 5 and 8 and the one at 3 dead,
    // the unit at 5 is chosen.
    for (UnitStateMachine* unit : units)
        if (unit->sceneObject().IsActiveInTree() && InPlay(*unit))
            return unit;
    return nullptr;
}

void EnemyUnitsController::FindTargetForGroup(EnemiesGroup& group) {
    // A null result is passed on as well; it is what sends a ground group home or idles an upper
    // one.
    SetTargetForGroup(group, GetTarget(group));
}

void EnemyUnitsController::SetTargetForGroup(EnemiesGroup& group, UnitStateMachine* target) {
    // Comes first because the steps below read each member's aim from its attack, not from the
    // group.
    group.UpdateTarget(target);
    const bool upper = IsUpper(group.Type());
    if (!target) {
        if (!upper) {
            ReturnGroupToStartPoint(group);
            return;
        }
        // Upper soldiers do not walk back to a start point; they idle where they are. Idle is no
        // loss to HandleEnemyState, so it takes no member out of the list during this loop.
        for (const auto& member : group.Enemies())
            if (Enemy* e = member.Get())
                RequireSibling<UnitStateMachine>(*e, "UnitStateMachine").Set(UnitStates::Idle);
        return;
    }
    // A unit that struck a member from outside is not among the area's targets yet. GetTarget and
    // OpponentsOf choose from that list alone, so the area is told of it.
    if (AgressionArea* area = group.Area(); area && !Holds(area->Targets(), target))
        area->AddNotEntered(target);
    if (upper && StandsOnItsPart(group.First())) {
        // A passive group on its wall only holds the target: it never fights from there.
        if (group.Type() == EnemyGroupTypes::UpperAgressive)
            FightInPlace(group);
        return;
    }
    MoveGroup(group, *target);
}

void EnemyUnitsController::FightInPlace(EnemiesGroup& group) {
    // A copy: a member's state change may drop members from the group.
    const std::vector<engine::Ref<Enemy>> members = group.Enemies();
    for (const auto& member : members) {
        Enemy* e = member.Get();
        if (!e)
            continue;
        auto& state = RequireSibling<UnitStateMachine>(*e, "UnitStateMachine");
        auto& attack = RequireSibling<UnitAttack>(*e, "UnitAttack");
        // Asked for each member in turn, as an earlier member's state change may have altered the
        // aims since the loop began.
        if (!attack.Target()) {
            state.Set(UnitStates::Idle);
            continue;
        }
        HealthToFight(attack);
        StartFight(state, attack);
    }
}

void EnemyUnitsController::MoveGroup(EnemiesGroup& group, UnitStateMachine& target) {
    // Looked up once, as all the members that follow the group walk to the same object.
    BattleObject& aim = RequireSibling<BattleObject>(target, "BattleObject");
    // A copy: setting a state may change the group under the loop.
    const std::vector<engine::Ref<Enemy>> members = group.Enemies();
    // A member for which KeepOwnTarget returns true is skipped, and its present walk or fight is
    // not disturbed by the group's new target.
    for (const auto& member : members)
        if (Enemy* e = member.Get();
            e && !fallbacks.KeepOwnTarget(RequireSibling<BattleObject>(*e, "BattleObject"), &aim))
            MoveMember(*e, aim);
}

void EnemyUnitsController::MoveMember(Enemy& member, BattleObject& aim) {
    // The fallbacks are told only if the walk really began; a dead member is not reported to them.
    if (WalkMember(member, [&](Enemy&, UnitMovement& movement) { movement.SetDestination(&aim); }))
        fallbacks.Walking(RequireSibling<BattleObject>(member, "BattleObject"), aim);
}

void EnemyUnitsController::ReturnGroupToStartPoint(EnemiesGroup& group) {
    // Each member gets its own start point. On arrival it has no target, so EnemyReachPosition
    // sets it to Idle.
    WalkLivingMembers(group, [](Enemy& e, UnitMovement& movement) { movement.SetDestination(e.StartPoint()); });
}

void EnemyUnitsController::WalkLivingMembers(EnemiesGroup& group,
                                             const std::function<void(Enemy&, UnitMovement&)>& setDestination) {
    // A copy: setting a state may change the group under the loop.
    const std::vector<engine::Ref<Enemy>> members = group.Enemies();
    for (const auto& member : members)
        if (Enemy* e = member.Get())
            WalkMember(*e, setDestination);
}

// Gives one member a destination and starts it walking; false means it is dead and was left alone.
bool EnemyUnitsController::WalkMember(Enemy& member, const std::function<void(Enemy&, UnitMovement&)>& setDestination) {
    auto& state = RequireSibling<UnitStateMachine>(member, "UnitStateMachine");
    if (state.Current() == UnitStates::Dead)
        return false;
    auto& movement = RequireSibling<UnitMovement>(member, "UnitMovement");
    // The destination is set and the arrival handler attached before Walk, so whatever the state
    // change sets off finds both in place.
    setDestination(member, movement);
    HearMovement(movement);
    state.Set(UnitStates::Walk);
    return true;
}

void EnemyUnitsController::HearMovement(UnitMovement& movement) {
    // Add refuses a movement that is already heard. A soldier re-aimed three times on its way
    // still reports its arrival once.
    if (!subscribedEnemyMovements.Add(&movement))
        return;
    movement.OnPosition.Subscribe(Notification::Of<&EnemyUnitsController::HandleEnemyReachPosition>(this));
}

void EnemyUnitsController::HearAttack(UnitAttack& attack) {
    // Keeps one handler per attack; with two, a single blow would be subtracted twice.
    if (!subscribedEnemyAttacks.Add(&attack))
        return;
    attack.OnDealDamage.Subscribe(Notification::Of<&EnemyUnitsController::HandleEnemyDealDamage>(this));
}

void EnemyUnitsController::StartFight(UnitStateMachine& member, UnitAttack& attack) {
    member.Set(UnitStates::Fight);
    HearAttack(attack);
}

void EnemyUnitsController::HandleEnemyReachPosition(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) {
    auto* movement = dynamic_cast<UnitMovement*>(sender);
    if (!movement)
        return;
    // The arrival is heard once per walk. Both the handler and the record go before the arrival is
    // handled, or HearMovement would take a walk started from there as already heard and not
    // subscribe.
    movement->OnPosition.Unsubscribe(Notification::Of<&EnemyUnitsController::HandleEnemyReachPosition>(this));
    subscribedEnemyMovements.Remove(movement);
    EnemyReachPosition(*movement);
}

void EnemyUnitsController::EnemyReachPosition(UnitMovement& movement) {
    auto& state = RequireSibling<UnitStateMachine>(movement, "UnitStateMachine");
    auto& attack = RequireSibling<UnitAttack>(movement, "UnitAttack");
    // No target here means the soldier has come back to its start point, or its target was lost on
    // the way.
    if (!attack.Target()) {
        state.Set(UnitStates::Idle);
        return;
    }
    HealthToFight(attack);
    StartFight(state, attack);
    fallbacks.Fighting(RequireSibling<BattleObject>(movement, "BattleObject"));
}

// --- soldiers that cannot get at their group's target

EnemiesGroup* EnemyUnitsController::GroupOf(const Enemy& member) const {
    // Searches the active groups only, so a soldier that died or whose group was retired gives
    // null.
    for (const auto& group : enemyGroups)
        if (Holds(group->Enemies(), &member))
            return group.get();
    return nullptr;
}

// Offers the units in the area that are active and in play, whatever their distance. They are
// appended, so what the list already holds stays.
void EnemyUnitsController::OpponentsOf(BattleObject& unit, float /*within*/,
                                       std::vector<FallbackTargets::Opponent>& opponents) {
    const EnemiesGroup* group = GroupOf(RequireSibling<Enemy>(unit, "Enemy"));
    const AgressionArea* area = group ? group->Area() : nullptr;
    if (!area)
        return;
    for (const auto& target : area->Targets())
        if (UnitStateMachine* u = target.Get(); u && u->sceneObject().IsActiveInTree() && InPlay(*u))
            opponents.push_back({&RequireSibling<BattleObject>(*u, "BattleObject")});
}

// Puts one soldier back under its group's orders, following the group's present state: idle
// without a group, home or idle without a target, otherwise fighting in place or walking to the
// target.
void EnemyUnitsController::RejoinGroup(BattleObject& unit) {
    Enemy& member = RequireSibling<Enemy>(unit, "Enemy");
    EnemiesGroup* group = GroupOf(member);
    UnitStateMachine* target = group ? group->Target() : nullptr;
    BattleObject* aim = target ? &RequireSibling<BattleObject>(*target, "BattleObject") : nullptr;
    auto& attack = RequireSibling<UnitAttack>(unit, "UnitAttack");
    // Set before the cases below, since HealthToFight reads the aim from the attack. A null aim
    // also clears the soldier's own target.
    attack.SetTarget(aim);
    auto& state = RequireSibling<UnitStateMachine>(unit, "UnitStateMachine");
    if (!group) {
        state.Set(UnitStates::Idle);
        return;
    }
    const bool upper = IsUpper(group->Type());
    if (!aim) {
        if (upper)
            state.Set(UnitStates::Idle);
        else
            WalkMember(member, [](Enemy& e, UnitMovement& movement) { movement.SetDestination(e.StartPoint()); });
        return;
    }
    if (upper && StandsOnItsPart(group->First())) {
        HealthToFight(attack);
        StartFight(state, attack);
        return;
    }
    MoveMember(member, *aim);
}

void EnemyUnitsController::OnFixedStep(const engine::Frame& frame) {
    fallbacks.Step(frame.gameSeconds, *this);
}

void EnemyUnitsController::HandleEnemyDealDamage(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) {
    auto* attack = dynamic_cast<UnitAttack*>(sender);
    if (!attack)
        return;
    // The target is read when the blow lands, so after a retarget the damage goes to the new one.
    if (BattleObject* aim = attack->Target()) {
        // A blow on a unit already dead would announce its death again.
        if (auto* health = aim->GetComponent<UnitHealth>(); health && static_cast<int>(health->Current()) > 0)
            health->Subtract(attack, attack->Damage());
    }
    // A killing blow has retargeted the group by now: a member that fights on at its new target stays heard.
    BattleObject* now = attack->Target();
    // Suppose the blow kills unit A. If the group turned to B, B has health and the handler stays;
    // if nobody was left, the target is null and the handler is taken off until StartFight adds it
    // again.
    UnitHealth* nowHealth = now ? now->GetComponent<UnitHealth>() : nullptr;
    if (nowHealth && static_cast<int>(nowHealth->Current()) > 0)
        return;
    attack->OnDealDamage.Unsubscribe(Notification::Of<&EnemyUnitsController::HandleEnemyDealDamage>(this));
    subscribedEnemyAttacks.Remove(attack);
}

void EnemyUnitsController::HandleStageEnemyDead(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) {
    auto* health = dynamic_cast<UnitHealth*>(sender);
    if (!health)
        return;
    // One death is handled once, so a repeated announcement cannot start a second HideEnemy
    // routine.
    health->OnDead.Unsubscribe(Notification::Of<&EnemyUnitsController::HandleStageEnemyDead>(this));
    Enemy& enemy = RequireSibling<Enemy>(*health, "Enemy");
    // This state change is what takes the soldier out of its group, through HandleEnemyState, and
    // retires the group if it was the last one.
    RequireSibling<UnitStateMachine>(enemy, "UnitStateMachine").Set(UnitStates::Dead);
    StartRoutine(HideEnemy(&enemy));
}

// The reference is held by value across the wait, during which the enemy may be destroyed with its
// stage; it then reads null and the routine just ends.
engine::Routine EnemyUnitsController::HideEnemy(engine::Ref<Enemy> enemy) {
    co_await engine::WaitSeconds{HIDE_ENEMY_DURATION};
    Enemy* e = enemy.Get();
    if (!e)
        co_return;
    // Set while the object is still active, so listeners hear of the state before it is switched
    // off.
    RequireSibling<UnitStateMachine>(*e, "UnitStateMachine").Set(UnitStates::Hide);
    e->sceneObject().SetActive(false);
}

void EnemyUnitsController::Register(engine::TypeRegistry& types) {
    types.Register<EnemyUnitsController>("EnemyUnitsController")
        .Field("_battle", &EnemyUnitsController::_battle)
        .Required();
}

}  // namespace Project_Karvold
