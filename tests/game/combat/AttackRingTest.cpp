/*
 * Checks AttackersThatFit, the count of attackers that can stand round one target, against a table
 * of radii and ranges, where an empty result stands for no limit.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/combat/AttackRing.h"
#include "tests/support/CaseNames.h"

namespace Project_Karvold::testing {
namespace {

struct RingCase {
    const char* name;
    float attackerRadius;
    float range;
    // Cases that leave this out have a target as wide as their attackers, so the two touch at 0.8
    // between centres.
    float targetRadius = 0.4f;
    std::optional<int> fit;
};

class AttackRingTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(AttackRingTest, FitSideBySideAQuarterOfTheWayFromTouchToRange) {
    const RingCase& c = GetParam();
    EXPECT_EQ(AttackersThatFit(c.attackerRadius, c.range, c.targetRadius), c.fit);
}

// At range 1.3, touch is 0.8 and a quarter of the remaining 0.5 puts the centres at 0.925, where
// each body takes about 51 degrees, so seven fit. At 1.6 the range is touch plus one whole
// attacker's width.
INSTANTIATE_TEST_SUITE_P(
    Radii, AttackRingTest,
    ::testing::Values(
        RingCase{.name = "swordsmen round a soldier", .attackerRadius = 0.4f, .range = 1.2f, .fit = 6},
        RingCase{.name = "soldiers round a swordsman", .attackerRadius = 0.4f, .range = 1.0f, .fit = 6},
        RingCase{.name = "a longer reach", .attackerRadius = 0.4f, .range = 1.3f, .fit = 7},
        RingCase{.name = "a bigger target", .attackerRadius = 0.4f, .range = 1.7f, .targetRadius = 0.9f, .fit = 10},
        RingCase{.name = "only touching", .attackerRadius = 0.4f, .range = 0.8f, .fit = 6},
        RingCase{.name = "too short to stand in: one presses in", .attackerRadius = 0.4f, .range = 0.5f, .fit = 1},
        RingCase{.name = "just short of a second ring", .attackerRadius = 0.4f, .range = 1.59f, .fit = 7},
        RingCase{
            .name = "room for a second ring: no limit", .attackerRadius = 0.4f, .range = 1.6f, .fit = std::nullopt},
        RingCase{.name = "an archer", .attackerRadius = 0.4f, .range = 6.0f, .fit = std::nullopt}),
    karvold::testing::CaseName());

}  // namespace
}  // namespace Project_Karvold::testing
