/*
 * Checks which stage object a newly founded player group attacks, running one test body over a
 * table of cases. Each run first alters the field by killing soldiers, switching objects off or
 * damaging the gate, and then spawns a single unit. The choice is read straight after the spawn,
 * so the alterations have to come first. The target held by the group and the one held by the
 * unit's own attack must both match the case's path, and the controller's stage list must have
 * dropped what was killed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/CastleDurability.h"
#include "tests/game/combat/FieldFixture.h"
#include "tests/support/CaseNames.h"

namespace Project_Karvold::testing {
namespace {

// Designated initializers follow declaration order, so reordering these fields breaks the table
// below. A row names only what differs from an undamaged field with a swordsman on it.
struct TargetCase {
    const char* name;
    const char* unit = kSwordsman;
    engine::Vector3 at;
    std::vector<std::string> killed = {};
    std::vector<std::string> deactivated = {};
    // How often the gate's durability is reduced before the spawn. The table uses 0 or 2, and from
    // 2 on the test expects the gate to have left the stage list.
    int gateHits = 0;
    const char* expected;  // null: no target
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's raw bytes.
void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerUnitsTargetTest : public FieldFixture, public ::testing::WithParamInterface<TargetCase> {};

// A group founded by one unit takes the target chosen from where that unit stands.
TEST_P(PlayerUnitsTargetTest, AFoundingUnitChoosesItsGroupsTarget) {
    const TargetCase& c = GetParam();
    for (const std::string& path : c.killed)
        Kill(path);
    for (const std::string& path : c.deactivated)
        Child(path).SetActive(false);
    for (int i = 0; i < c.gateHits; ++i)
        Child("Castle/Gate").GetComponent<CastleDurability>()->Reduce();

    BattleObject& unit = SpawnUnit(c.unit, c.at);
    const PlayerUnitsGroup* group = GroupOf(unit);
    // A fatal check, because the lines below dereference the group.
    ASSERT_NE(group, nullptr);
    // A null path stays a null pointer, so the row with nothing in reach passes only when the
    // group and the unit both hold no target.
    BattleObject* expected = c.expected ? Object(c.expected) : nullptr;
    EXPECT_EQ(group->Target(), expected) << "got " << (group->Target() ? group->Target()->name() : "none");
    // The group's choice must also have reached the unit, which does the actual fighting.
    EXPECT_EQ(AttackTarget(unit), expected);

    // Covers the killed objects and a gate hit at least twice. Deactivated objects are not checked
    // here, only passed over as targets.
    for (const auto& left : controller->StageObjects()) {
        for (const std::string& path : c.killed)
            EXPECT_NE(left.Get(), Object(path.c_str())) << "the dead are dropped for good";
        if (c.gateHits >= 2) {
            EXPECT_NE(left.Get(), Object("Castle/Gate"));
        }
    }
}

// Rows share spots so that one change explains each new answer. At (-12, 0, 8) a swordsman gets
// the gate, a bowman the rampart's guard, and a swordsman facing a gate hit twice gets
// Units/Guard. At (-13, 0, -8) a swordsman prefers Units/Guard to Units/Ledger, yet takes
// Units/Ledger once the guard is dead, which shows that the ten added to its distance lowers its
// rank without excluding it.
INSTANTIATE_TEST_SUITE_P(
    Field, PlayerUnitsTargetTest,
    ::testing::Values(TargetCase{.name = "passed over: a part behind its blocker and the soldier on a standing wall",
                                 .at = {-12, 0, 8},
                                 .expected = "Castle/Gate"},
                      TargetCase{.name = "standing wall, melee: its soldier is no target for melee units, however near",
                                 .at = {-12, 0, 8},
                                 .gateHits = 2,
                                 .expected = "Units/Guard"},
                      TargetCase{.name = "blocker gone: the part behind it is a target",
                                 .at = {-12, 0, 8},
                                 .deactivated = {"Scenery/Barrier"},
                                 .expected = "Castle/Rampart"},
                      TargetCase{.name = "standing wall, shooter: a shooter is not kept from its soldier",
                                 .unit = kBowman,
                                 .at = {-12, 0, 8},
                                 .expected = "Units/RampartGuard"},
                      TargetCase{.name = "no path, shooter: a shooter takes a soldier in range that no path leads to",
                                 .unit = kBowman,
                                 .at = {14, 0, 2.5f},
                                 .expected = "Units/Prisoner"},
                      TargetCase{.name = "no path, melee: a melee unit there takes the nearest it can reach",
                                 .at = {14, 0, 2.5f},
                                 .expected = "Castle/Gate"},
                      TargetCase{.name = "out of range: a shooter turns to the soldier on the nearest part in reach",
                                 .unit = kBowman,
                                 .at = {14, 0, 9},
                                 .expected = "Units/GateArcher"},
                      TargetCase{.name = "equal distances: the castle part comes before the soldier",
                                 .at = {0, 0, -16},
                                 .expected = "Castle/Post"},
                      TargetCase{.name = "inactive: an inactive object is no candidate",
                                 .at = {0, 0, -16},
                                 .deactivated = {"Castle/Post"},
                                 .expected = "Units/Scout"},
                      TargetCase{.name = "off the ground, melee: a soldier there ranks ten farther for melee units",
                                 .at = {-13, 0, -8},
                                 .expected = "Units/Guard"},
                      TargetCase{.name = "off the ground, shooter: a shooter ranks it by its distance",
                                 .unit = kBowman,
                                 .at = {-13, 0, -8},
                                 .expected = "Units/Ledger"},
                      TargetCase{.name = "guard dead: the ranked soldier still comes before what lies farther",
                                 .at = {-13, 0, -8},
                                 .killed = {"Units/Guard"},
                                 .expected = "Units/Ledger"},
                      TargetCase{.name = "fallen wall: its soldier is a candidate again",
                                 .at = {0, 0, 6},
                                 .gateHits = 2,
                                 .expected = "Units/GateArcher"},
                      TargetCase{.name = "nothing in reach: inside the keep, with the prisoner dead",
                                 .at = {13, 0, -2},
                                 .killed = {"Units/Prisoner"},
                                 .expected = nullptr}),
    karvold::testing::CaseName());

}  // namespace
}  // namespace Project_Karvold::testing
