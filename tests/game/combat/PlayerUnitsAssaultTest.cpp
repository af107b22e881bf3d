/*
 * Sends units at a castle gate in one touch and checks how they spread along it, are spent on it
 * and turn away when it falls. Touch spawns the units and then ends the spawn sequence, so their
 * targets can be read as soon as it returns. The tests then run the engine until a count or state
 * appears, with a limit in seconds. One stage has a gate that outlasts six units, the other a gate
 * that falls after three.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/enemies/CastleDurability.h"
#include "platform/engine/physics/Volume.h"
#include "tests/game/combat/FieldFixture.h"
#include "tests/support/CaseNames.h"

namespace Project_Karvold::testing {
namespace {

// A swipe's row of units 0.4 apart, in front of a gate.
std::vector<engine::Vector3> Row(float x, float z, int count) {
    // Row(-1, 6, 6) gives x = -1, -0.6 and so on up to 1, all at z = 6.
    std::vector<engine::Vector3> points;
    for (int i = 0; i < count; ++i)
        points.push_back({x + 0.4f * static_cast<float>(i), 0, z});
    return points;
}

// Units sent at a castle part in one touch, on a stage whose ground is carved around the part as the game's are.
class PlayerUnitsAssaultTest : public FieldFixture {
protected:
    explicit PlayerUnitsAssaultTest(const char* stagePath) : FieldFixture(stagePath) {}

    // The returned units keep the order of the points. FinishSpawn comes once, after the loop:
    // called inside it, it would end the touch after the first unit.
    std::vector<BattleObject*> Touch(const std::vector<engine::Vector3>& points) {
        std::vector<BattleObject*> units;
        for (engine::Vector3 at : points)
            units.push_back(&SpawnUnit(kSwordsman, at));
        FinishSpawn();
        return units;
    }
    static int Durability(engine::SceneObject& part) {
        return static_cast<int>(part.GetComponent<CastleDurability>()->Durability());
    }
    // Measured to the nearest point of the part's volume, not to its origin, so a point beside a
    // wide gate counts as near. The part must have a Volume that yields a point, since both
    // results are dereferenced.
    static float DistanceToPart(engine::Vector3 point, engine::SceneObject& part) {
        return engine::Vector3::Distance(point, *part.GetComponent<engine::Volume>()->ClosestPoint(point));
    }
};

// The Gatehouse: a gate of durability 8 between two walls, nothing else.
class GatehouseAssaultTest : public PlayerUnitsAssaultTest {
protected:
    GatehouseAssaultTest() : PlayerUnitsAssaultTest("Prefabs/Stages/Gatehouse") {}
};

// A case needs exactly six points, because the test expects a durability of 8 - 6 whatever the
// size of the list.
struct TouchCase {
    const char* name;
    std::vector<engine::Vector3> points;
};

class GatehouseTouchTest : public GatehouseAssaultTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(GatehouseTouchTest, SixSentTogetherAtAGateAllSpendThemselvesOnIt) {
    engine::SceneObject& gate = Child("Castle/Gate");
    const std::vector<BattleObject*> units = Touch(GetParam().points);
    for (BattleObject* unit : units)
        ASSERT_EQ(AttackTarget(*unit), gate.GetComponent<BattleObject>());

    ASSERT_TRUE(RunUntil([&] { return surroundings.enteredCastle.size() == units.size(); }, 10))
        << surroundings.enteredCastle.size() << " of " << units.size() << " reached the gate";
    // Six units cannot exhaust a durability of 8, so the gate still stands and none of them is
    // turned away.
    EXPECT_EQ(Durability(gate), 8 - 6) << "the gate's durability counts every one of them";
    // The set drops repeats: one unit announced twice in place of another would pass the count
    // above but leave five here.
    EXPECT_EQ(std::set<engine::Object*>(surroundings.enteredCastle.begin(), surroundings.enteredCastle.end()).size(),
              units.size())
        << "each announced once";
    for (BattleObject* unit : units)
        EXPECT_EQ(State(*unit), UnitStates::Disappear);
    // Spent units leave their groups, and a group without units is removed.
    EXPECT_TRUE(controller->Groups().empty());
}

// The side row runs from x = 2.5 to 4.5 at z = 5, and the held finger stacks all six units on one
// point.
INSTANTIATE_TEST_SUITE_P(Gatehouse, GatehouseTouchTest,
                         ::testing::Values(TouchCase{.name = "a row across the gate", .points = Row(-1, 6, 6)},
                                           TouchCase{.name = "a row out to its side", .points = Row(2.5f, 5, 6)},
                                           TouchCase{.name = "a finger held still",
                                                     .points = std::vector<engine::Vector3>(6, {0.3f, 0, 6})}),
                         karvold::testing::CaseName());

TEST_F(GatehouseAssaultTest, UnitsSentTogetherMakeEachForThePartOfTheGateNearestToThemselves) {
    engine::SceneObject& gate = Child("Castle/Gate");
    const std::vector<BattleObject*> units = Touch(Row(-1, 6, 6));
    std::vector<engine::Vector3> destinations;
    for (BattleObject* unit : units) {
        const engine::Vector3 at = unit->transform().position();
        const engine::Vector3 to = Destination(*unit);
        EXPECT_NEAR(to.x, at.x, 0.05f) << "straight ahead of where it stands";
        EXPECT_LT(DistanceToPart(to, gate), 1.5f) << "beside the gate, not at its origin";
        // Each destination is compared with the earlier ones, which covers all pairs. The limit
        // follows from the spacing: neighbours stand 0.4 apart and each may be 0.05 off, which
        // leaves 0.3.
        for (engine::Vector3 other : destinations)
            EXPECT_GT(engine::Vector3::Distance(to, other), 0.3f) << "no two make for one point";
        destinations.push_back(to);
    }
}

// The Siege: a gate of durability 3 with soldiers on it, who come down when it falls.
class SiegeAssaultTest : public PlayerUnitsAssaultTest {
protected:
    SiegeAssaultTest() : PlayerUnitsAssaultTest("Prefabs/Stages/Siege") {}
};

TEST_F(SiegeAssaultTest, ARowOfSixBringsTheGateDownAndThoseLeftTurnToTheNextTarget) {
    engine::SceneObject& gate = Child("Castle/Gate");
    const std::vector<BattleObject*> units = Touch(Row(-1, 6, 6));
    for (BattleObject* unit : units)
        ASSERT_EQ(AttackTarget(*unit), gate.GetComponent<BattleObject>());

    // With a durability of 3 the third arrival brings the gate down, so half of the six are spent
    // and half are left.
    ASSERT_TRUE(RunUntil([&] { return !gate.IsActiveSelf(); }, 10)) << "three reach the gate";
    EXPECT_EQ(Durability(gate), 0);
    EXPECT_EQ(surroundings.enteredCastle.size(), 3u);
    int left = 0;
    for (BattleObject* unit : units) {
        if (State(*unit) == UnitStates::Disappear)
            continue;
        ++left;
        // Which target a group turns to is left open; it only has to exist and not be the gate.
        ASSERT_NE(GroupOf(*unit), nullptr);
        EXPECT_NE(AttackTarget(*unit), nullptr);
        EXPECT_NE(AttackTarget(*unit), gate.GetComponent<BattleObject>()) << "turned away from the fallen gate";
        EXPECT_EQ(State(*unit), UnitStates::Walk);
    }
    EXPECT_EQ(left, 3);
}

TEST_F(SiegeAssaultTest, AShooterWalksToThePartItsSoldierStandsOnAndStopsAtItsRangeFromIt) {
    engine::SceneObject& gate = Child("Castle/Gate");
    BattleObject& bowman = SpawnUnit(kBowman, {-3, 0, 0});
    // The target is already chosen at spawn, before the touch ends.
    ASSERT_EQ(AttackTarget(bowman), Object("Units/WallGuard")) << "the first soldier on the nearest part";
    FinishSpawn();
    const float stand = DistanceToPart(Destination(bowman), gate);
    EXPECT_LT(stand, 1.5f) << "it makes for the gate";

    ASSERT_TRUE(RunUntil([&] { return State(bowman) == UnitStates::Fight; }, 5));
    const float reached = DistanceToPart(bowman.transform().position(), gate);
    // The bowman stops 6 short of its destination, which itself lies up to stand away from the
    // gate, so the two add up; 1e-3 allows for float rounding.
    EXPECT_LE(reached, 6 + stand + 1e-3f) << "within its range of where it would stand at the gate";
    EXPECT_GT(reached, 6) << "and no nearer than its range";
    EXPECT_EQ(AttackTarget(bowman), Object("Units/WallGuard"));
    EXPECT_EQ(Durability(gate), 3) << "a shooter's arrival takes nothing off the part";
}

}  // namespace
}  // namespace Project_Karvold::testing
