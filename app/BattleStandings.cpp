/*
 * Reads a running battle from outside, either as numbers to compare (CountBattle) or as one line
 * of text (DescribeBattle). Both start from the same three filters: living player units from the
 * world, living soldiers and standing castle parts from under the battle's stage. The text adds
 * what the counts cannot tell: group membership and targets, remaining walking distances, what the
 * soldiers stand on and what the first unit can reach. Nothing is kept between calls, so each call
 * scans the scene again.
 */
#include "app/BattleStandings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "game/battle/Battle.h"
#include "game/combat/PlayerUnitsController.h"
#include "game/data/BattleObject.h"
#include "game/data/Reinforcements.h"
#include "game/enemies/CastleDurability.h"
#include "game/enemies/CastleNonDestructable.h"
#include "game/enemies/Enemy.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitMovement.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace karvold_app {

namespace {

using Project_Karvold::BattleObject;
using Project_Karvold::CastleDurability;
using Project_Karvold::Enemy;
using Project_Karvold::UnitHealth;
using Project_Karvold::UnitStateMachine;
using Project_Karvold::UnitStates;

// Indexed by the number of a UnitStates value, so the order must follow that enum, and the length
// must match the seven counters in Units and BattleCounts.
constexpr const char* STATE_NAMES[] = {"none", "idle", "walking", "fighting", "disappearing", "dead", "hidden"};

// Health is cut to a whole number first: 0.6 left counts as dead, 1.2 as alive. An object without
// UnitHealth is not alive either.
bool Alive(const engine::SceneObject& object) {
    UnitHealth* health = object.GetComponent<UnitHealth>();
    return health && static_cast<int>(health->Current()) > 0;
}

// The player's units on the field that still live, in the scene's order.
std::vector<BattleObject*> LivingPlayerUnits(const engine::World& world) {
    std::vector<BattleObject*> units;
    for (BattleObject* object : world.FindAll<BattleObject>())
        if (object->Owner() == Project_Karvold::Owners::Player && object->GetComponent<UnitStateMachine>() &&
            Alive(object->sceneObject()))
            units.push_back(object);
    return units;
}

// A battle with no stage gives an empty list, so the counts and the text then show no soldiers
// instead of failing.
std::vector<Enemy*> LivingSoldiers(const Project_Karvold::Battle& battle) {
    std::vector<Enemy*> soldiers;
    if (const Project_Karvold::StageComponent* stage = battle.Stage())
        for (Enemy* enemy : stage->sceneObject().FindAllInChildren<Enemy>(false))
            if (Alive(enemy->sceneObject()))
                soldiers.push_back(enemy);
    return soldiers;
}

// Uses the same cut to a whole number as Alive: a part with 0.4 durability left has fallen.
std::vector<CastleDurability*> StandingParts(const Project_Karvold::Battle& battle) {
    std::vector<CastleDurability*> parts;
    if (const Project_Karvold::StageComponent* stage = battle.Stage())
        for (CastleDurability* part : stage->sceneObject().FindAllInChildren<CastleDurability>(false))
            if (static_cast<int>(part->Durability()) > 0)
                parts.push_back(part);
    return parts;
}

// The star takes the precision from decimals: Fixed(0.5, 3) gives "0.500". Text beyond 31
// characters is cut off.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string List(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text.empty() ? "none" : text;
}

// How near the walking units have come to where they walk: a walk that never ends stops short of it.
std::string Walks(const std::vector<BattleObject*>& units) {
    // Starting at infinity and 0 lets the first walking unit set both ends: distances 3.5 and 1.25
    // give nearest 1.25 and farthest 3.5.
    float nearest = std::numeric_limits<float>::infinity();
    float farthest = 0;
    for (const BattleObject* unit : units) {
        const auto* movement = unit->GetComponent<Project_Karvold::UnitMovement>();
        if (unit->GetComponent<UnitStateMachine>()->Current() != UnitStates::Walk || !movement ||
            !movement->Destination())
            continue;
        const float left = engine::Vector3::Distance(unit->transform().position(), *movement->Destination());
        nearest = std::min(nearest, left);
        farthest = std::max(farthest, left);
    }
    // Both starting values remain when no unit was measured. A unit standing exactly on its
    // destination makes nearest 0 and is still reported.
    if (farthest == 0 && std::isinf(nearest))
        return "";
    return ", the walking ones " + Fixed(nearest, 2) + " to " + Fixed(farthest, 2) + " from where they walk";
}

// The units of each group by state, and those of no group: a unit the units controller never took in is never sent.
std::string Units(const engine::World& world, const std::vector<BattleObject*>& units) {
    const auto* controller = world.FindFirst<Project_Karvold::PlayerUnitsController>();
    std::vector<std::string> groups;
    std::vector<const BattleObject*> grouped;
    if (controller)
        for (const auto& group : controller->Groups()) {
            const BattleObject* target = group->Target();
            // This size is that of the group's own list, not filtered by Alive, so the group sizes
            // need not add up to the living units counted below.
            groups.push_back(std::to_string(group->Units().size()) + " after " +
                             (target ? target->name() : std::string("nothing")));
            for (const auto& unit : group->Units())
                grouped.push_back(unit.Get());
        }
    std::array<int, 7> inGroups{};
    std::array<int, 7> inNone{};
    for (const BattleObject* unit : units) {
        const bool inGroup = std::find(grouped.begin(), grouped.end(), unit) != grouped.end();
        // The condition picks the array, the state's number picks the counter in it. The state
        // machine is not tested for null because LivingPlayerUnits lets in only objects that have
        // one.
        ++(inGroup ? inGroups : inNone)[static_cast<std::size_t>(unit->GetComponent<UnitStateMachine>()->Current())];
    }
    const auto states = [](const std::array<int, 7>& counts) {
        std::vector<std::string> named;
        for (std::size_t state = 0; state < counts.size(); ++state)
            if (counts[state] > 0)
                named.push_back(std::to_string(counts[state]) + " " + STATE_NAMES[state]);
        return List(named);
    };
    return "player units " + std::to_string(units.size()) + ": in groups " + states(inGroups) + ", in none " +
           states(inNone) + Walks(units) + "; " +
           (controller ? std::to_string(groups.size()) + " groups (" + List(groups) + ")"
                       : std::string("no units controller"));
}

// A part with no durability left no longer counts as something to stand on, so its soldier goes on
// to the ground test. A soldier on the ground is given by name alone.
std::string Soldier(const Enemy& enemy) {
    std::string text = enemy.name();
    if (CastleDurability* part = enemy.CastleObject(); part && static_cast<int>(part->Durability()) > 0)
        text += " on " + part->name();
    else if (!enemy.IsOnTheGround())
        text += " off the ground";
    return text;
}

std::string Part(CastleDurability& part) {
    // The pointer form of the cast gives null for an ordinary part, where a reference cast would
    // throw.
    if (dynamic_cast<Project_Karvold::CastleNonDestructable*>(&part))
        return part.name() + " (cannot break)";
    return part.name() + " " + std::to_string(static_cast<int>(part.Durability())) + "/" +
           std::to_string(static_cast<int>(part.MaxDurability()));
}

// A path query changes nothing in the battle, so asking it does not change what is watched.
std::string Reach(BattleObject& from, const std::vector<Enemy*>& soldiers,
                  const std::vector<CastleDurability*>& parts) {
    auto* movement = from.GetComponent<Project_Karvold::UnitMovement>();
    if (!movement)
        return "";
    std::vector<std::string> reached;
    std::vector<std::string> missed;
    // A thing without a BattleObject cannot be asked about and appears in neither list.
    const auto ask = [&](const engine::Component& thing) {
        auto* object = thing.GetComponent<BattleObject>();
        if (!object)
            return;
        (movement->WithinReach(object) ? reached : missed).push_back(object->name());
    };
    for (const Enemy* soldier : soldiers)
        ask(*soldier);
    for (const CastleDurability* part : parts)
        ask(*part);
    return "; " + from.name() + " has a path to: " + List(reached) + "; none to: " + List(missed);
}

}  // namespace

BattleCounts CountBattle(const Project_Karvold::Battle& battle, const Project_Karvold::Reinforcements& reinforcements,
                         const engine::World& world) {
    BattleCounts counts;
    counts.progress = battle.Progress();
    counts.reinforcements = reinforcements.Current();
    for (const BattleObject* unit : LivingPlayerUnits(world))
        ++counts.playerUnitsByState[static_cast<std::size_t>(unit->GetComponent<UnitStateMachine>()->Current())];
    counts.soldiersAlive = static_cast<int>(LivingSoldiers(battle).size());
    // Each part is cut to a whole number before adding, so 2.7 and 3.6 make 5, the sum of the
    // numbers Part prints.
    for (CastleDurability* part : StandingParts(battle))
        counts.castleDurability += static_cast<int>(part->Durability());
    return counts;
}

std::string DescribeBattle(const Project_Karvold::Battle& battle, const Project_Karvold::Reinforcements& reinforcements,
                           engine::World& world) {
    // The counts and the lists are taken in one call, with nothing here advancing the battle in
    // between, so numbers and names agree.
    const BattleCounts counts = CountBattle(battle, reinforcements, world);
    const std::vector<BattleObject*> units = LivingPlayerUnits(world);
    const std::vector<Enemy*> soldiers = LivingSoldiers(battle);
    const std::vector<CastleDurability*> parts = StandingParts(battle);
    std::vector<std::string> soldierNames;
    for (const Enemy* soldier : soldiers)
        soldierNames.push_back(Soldier(*soldier));
    std::vector<std::string> partNames;
    for (CastleDurability* part : parts)
        partNames.push_back(Part(*part));
    // Only the first living unit is asked for paths, and front() needs the empty test before it.
    return "progress " + Fixed(counts.progress, 3) + ", reinforcements " + std::to_string(counts.reinforcements) +
           "; " + Units(world, units) + "; soldiers " + List(soldierNames) + "; castle parts " + List(partNames) +
           (units.empty() ? "" : Reach(*units.front(), soldiers, parts));
}

}  // namespace karvold_app
