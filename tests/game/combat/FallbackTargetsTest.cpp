#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "game/combat/AttackRing.h"
#include "tests/game/combat/SkirmishFixture.h"
#include "tests/support/CaseNames.h"

namespace Project_Karvold::testing {
namespace {

constexpr int kTough = 1'000'000;  // a soldier that outlasts every test
// Swordsmen (radius 0.4, range 1.2) round a soldier of radius 0.4.
const int kSwordsmenRound = *AttackersThatFit(0.4f, 1.2f, 0.4f);
// A fighter stands within its range when it arrives; the crowd may nudge it a little after that.
constexpr float kNudge = 0.15f;

class FallbackTargetsTest : public SkirmishFixture {
protected:
    // Every fight is at a target within the fighter's reach.
    static void ExpectFightsWithinReach(const std::vector<BattleObject*>& units) {
        for (const BattleObject* unit : units) {
            if (State(*unit) != UnitStates::Fight)
                continue;
            const BattleObject* target = AttackTarget(*unit);
            ASSERT_NE(target, nullptr);
            EXPECT_LE(Distance(*unit, *target), unit->GetComponent<UnitAttack>()->Range() + kNudge);
        }
    }
    static int Fighting(const std::vector<BattleObject*>& units) {
        int count = 0;
        for (const BattleObject* unit : units)
            count += State(*unit) == UnitStates::Fight;
        return count;
    }
    static int StandingBy(const FallbackTargets& fallbacks, const std::vector<BattleObject*>& units) {
        int count = 0;
        for (const BattleObject* unit : units)
            count += fallbacks.StandsBy(*unit) && State(*unit) == UnitStates::Idle;
        return count;
    }
};

struct CrowdCase {
    const char* name;
    const char* unit = kSwordsman;
    std::vector<SkirmishSoldier> soldiers;  // the first is nearest the group: its target
    bool walledIn = false;                  // six units of the player's, standing, shoulder to shoulder round it
    int leastAtTarget;
    int leastFighting;
    int soldiersFought = 1;   // at least
    int leastStandingBy = 0;  // at once, at some time
};

class FallbackCrowdTest : public FallbackTargetsTest, public ::testing::WithParamInterface<CrowdCase> {};

// Twenty units of one group sent at one soldier: as many as get within reach fight it, the others fight soldiers
// beside it that have room or stand by, and none is left walking on the spot.
TEST_P(FallbackCrowdTest, ABigGroupFightsBesideItsTargetOrStandsBy) {
    const CrowdCase& c = GetParam();
    Start(c.soldiers, Side::Player);
    if (c.walledIn) {
        const engine::Vector3 at = c.soldiers[0].at;
        for (int k = 0; k < 6; ++k) {
            const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 3;
            StandingUnit({at.x + 0.85f * std::cos(angle), 0, at.z + 0.85f * std::sin(angle)});
        }
    }
    const std::vector<BattleObject*> units = Group(c.unit, {0, 0, 4}, 20);
    ASSERT_EQ(players->Groups().size(), 1u);
    BattleObject* target = soldiers[0];
    ASSERT_EQ(players->Groups()[0]->Target(), target);

    int mostStandingBy = 0;
    for (int half = 0; half < 16; ++half) {
        Run(0.5);
        mostStandingBy = std::max(mostStandingBy, StandingBy(players->Fallbacks(), units));
    }
    EXPECT_EQ(meter.StalledUnitSeconds(), 0);
    EXPECT_GE(mostStandingBy, c.leastStandingBy);
    EXPECT_GE(FightingAt(units, target), c.leastAtTarget);
    EXPECT_GE(Fighting(units), c.leastFighting);
    int fought = 0;
    for (const BattleObject* soldier : soldiers)
        fought += FightingAt(units, soldier) > 0;
    EXPECT_GE(fought, c.soldiersFought);
    ExpectFightsWithinReach(units);
    for (const BattleObject* unit : units) {
        if (State(*unit) == UnitStates::Fight && AttackTarget(*unit) != target) {
            EXPECT_EQ(players->Fallbacks().OwnTargetOf(*unit), AttackTarget(*unit));
        }
    }
    EXPECT_EQ(players->Groups()[0]->Target(), target) << "the group keeps its own target";
}

const std::vector<SkirmishSoldier> kThreeInARow{{.at = {0, 0, 10}, .health = kTough},
                                                {.at = {-2.5f, 0, 10.5f}, .health = kTough},
                                                {.at = {2.5f, 0, 10.5f}, .health = kTough}};

INSTANTIATE_TEST_SUITE_P(Skirmish, FallbackCrowdTest,
                         ::testing::Values(CrowdCase{.name = "a lone soldier: its ring fills and the rest stand by",
                                                     .soldiers = {{.at = {0, 0, 10}, .health = kTough}},
                                                     .leastAtTarget = 5,
                                                     .leastFighting = 5,
                                                     .leastStandingBy = 10},
                                           CrowdCase{.name = "soldiers beside it: units left over fight them",
                                                     .soldiers = kThreeInARow,
                                                     .leastAtTarget = 5,
                                                     .leastFighting = kSwordsmenRound + 1,
                                                     .soldiersFought = 3},
                                           CrowdCase{.name = "walled in, nothing else near: all stand by in turn",
                                                     .soldiers = {{.at = {0, 0, 10}, .health = kTough}},
                                                     .walledIn = true,
                                                     .leastAtTarget = 0,
                                                     .leastFighting = 0,
                                                     .soldiersFought = 0,
                                                     .leastStandingBy = 15},
                                           // Archers have no ring to fill: each finds a place within range of
                                           // the group's target, and none walks on the spot behind the others.
                                           CrowdCase{.name = "archers: every row finds a place within range",
                                                     .unit = kBowman,
                                                     .soldiers = kThreeInARow,
                                                     .leastAtTarget = 12,
                                                     .leastFighting = 13,
                                                     .soldiersFought = 1}),
                         karvold::testing::CaseName());

// A ring that is full turns those who come near away to stand by; when a fighter falls, the one standing nearest is
// sent in at once, and only the one the room is for.
TEST_F(FallbackTargetsTest, WhenAFighterFallsTheNearestStandingByIsSentIn) {
    Start({{.at = {0, 0, 10}, .health = kTough}}, Side::Player);
    const std::vector<BattleObject*> units = Group(kSwordsman, {0, 0, 4}, 20);
    const BattleObject& target = *soldiers[0];
    Run(6);
    ASSERT_EQ(FightingAt(units, &target), kSwordsmenRound) << "the ring is full";
    std::vector<BattleObject*> standing;
    for (BattleObject* unit : units)
        if (players->Fallbacks().StandsBy(*unit) && State(*unit) == UnitStates::Idle)
            standing.push_back(unit);
    ASSERT_GE(standing.size(), 2u);
    const BattleObject* nearest = *std::min_element(standing.begin(), standing.end(), [&](auto* a, auto* b) {
        return Distance(*a, target) < Distance(*b, target);
    });
    for (BattleObject* unit : units) {
        if (State(*unit) == UnitStates::Fight) {
            unit->GetComponent<UnitHealth>()->Subtract(nullptr, kTough);
            break;
        }
    }

    Run(0.02);
    for (const BattleObject* unit : standing) {
        if (unit == nearest) {
            EXPECT_EQ(State(*unit), UnitStates::Walk) << "sent in";
            EXPECT_EQ(AttackTarget(*unit), &target);
        } else {
            EXPECT_EQ(State(*unit), UnitStates::Idle) << "still standing by";
        }
    }
}

TEST_F(FallbackTargetsTest, WhenTheGroupsTargetFallsOwnFightsGoOnAndTheRestTurnWithTheGroup) {
    Start({{.at = {0, 0, 10}, .health = 1000},
           {.at = {-2.5f, 0, 10.5f}, .health = kTough},
           {.at = {2.5f, 0, 10.5f}, .health = kTough}},
          Side::Player);
    const std::vector<BattleObject*> units = Group(kSwordsman, {0, 0, 4}, 20);
    BattleObject& target = *soldiers[0];
    struct AtDeath {
        void Died(engine::Object*, const TorvaneInt::EventSystem::EventArgs*) {
            for (BattleObject* unit : units) {
                states.push_back(State(*unit));
                targets.push_back(AttackTarget(*unit));
            }
            groupTarget = controller->Groups()[0]->Target();
        }
        const PlayerUnitsController* controller;
        std::vector<BattleObject*> units;
        std::vector<UnitStates> states = {};
        std::vector<BattleObject*> targets = {};
        BattleObject* groupTarget = nullptr;
    } atDeath{.controller = players, .units = units};
    // After the stage's own hearer, which marks the soldier dead and so turns the group.
    target.GetComponent<UnitHealth>()->OnDead.Subscribe(SignalHandler::Of<&AtDeath::Died>(&atDeath));
    std::vector<UnitStates> statesBefore;
    std::vector<BattleObject*> ownBefore;
    for (double t = 0; t < 20 && State(target) != UnitStates::Dead; t += 0.02) {
        statesBefore.clear();
        ownBefore.clear();
        for (const BattleObject* unit : units) {
            statesBefore.push_back(State(*unit));
            ownBefore.push_back(players->Fallbacks().OwnTargetOf(*unit));
        }
        Run(0.02);
    }
    ASSERT_EQ(State(target), UnitStates::Dead);
    ASSERT_NE(atDeath.groupTarget, nullptr);
    ASSERT_NE(atDeath.groupTarget, &target);

    int keptOn = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (ownBefore[i] && statesBefore[i] == UnitStates::Fight) {
            ++keptOn;
            EXPECT_EQ(atDeath.states[i], UnitStates::Fight) << "unit " << i << " fights on";
            EXPECT_EQ(atDeath.targets[i], ownBefore[i]) << "unit " << i << " at its own target";
        } else if (statesBefore[i] == UnitStates::Idle && !ownBefore[i]) {
            EXPECT_EQ(atDeath.states[i], UnitStates::Walk) << "unit " << i << " turns with its group";
            EXPECT_EQ(atDeath.targets[i], atDeath.groupTarget);
        }
    }
    EXPECT_GT(keptOn, 0);
}

// The soldiers of one aggressive group all go for the unit that entered their area first; those that find no room
// round it take the other unit in the area, and the rest stand by, none walking on the spot.
TEST_F(FallbackTargetsTest, SoldiersTooManyForTheirTargetTakeAnotherInTheAreaOrStandBy) {
    std::vector<SkirmishSoldier> block;
    for (int i = 0; i < 16; ++i)
        block.push_back({.at = {-1.5f + static_cast<float>(i % 4), 0, 14 + static_cast<float>(i / 4)}});
    Start(block, Side::Enemy);
    engine::SceneObject& first = StandingUnit({-1.5f, 0, 7});
    engine.RunFrame();
    engine::SceneObject& second = StandingUnit({1.5f, 0, 7});
    ASSERT_EQ(enemies->Groups().size(), 1u);
    Run(8);

    EXPECT_EQ(meter.StalledUnitSeconds(), 0);
    EXPECT_EQ(enemies->Groups()[0]->Target(), first.GetComponent<UnitStateMachine>());
    const int atFirst = FightingAt(soldiers, first.GetComponent<BattleObject>());
    const int atSecond = FightingAt(soldiers, second.GetComponent<BattleObject>());
    EXPECT_GE(atFirst, 4);
    EXPECT_GE(atSecond, 2) << "the second unit was taken by those with no room round the first";
    ExpectFightsWithinReach(soldiers);
}

}  // namespace
}  // namespace Project_Karvold::testing
