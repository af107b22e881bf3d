/*
 * The shooting tests put archers and targets into the fixture's world, make an archer attack, run
 * engine frames until the arrow should have arrived, and read the outcome from the target's
 * health, the journal and the number of arrows in flight. Arrows hang under the pool and not under
 * the archer, so either end of a shot can be moved, switched off or destroyed while the arrow
 * flies. Damage is dealt on arrival and not at launch, which is why the frames must run before
 * health is compared. The last test lets the attack clips fire the shots instead of calling the
 * attack itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/combat/ProjectilesPool.h"
#include "game/combat/UnitShoot.h"
#include "game/enemies/CastleDurability.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "tests/game/combat/ShootFixture.h"

namespace Project_Karvold::testing {
namespace {

using UnitShootTest = ShootFixture;

// An arrow needs about 0.6 seconds for the 6 units between the archers and their targets here.
constexpr int kFlight = 60;

TEST_F(UnitShootTest, AnArrowHurtsOnlyATargetStillNearWhereItWasAimed) {
    struct Case {
        float walksAway;
        bool hit;
    };
    const Case cases[] = {
        {.walksAway = 0, .hit = true},
        {.walksAway = 0.1f, .hit = true},
        {.walksAway = 0.3f, .hit = false},
    };
    float x = -12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walksAway);
        // The journal lives through all rounds; without this the hit of the previous round would
        // be counted again.
        journal.dealtBy.clear();
        // Starting from -12, the pairs stand at x = -6, 0 and 6. Earlier targets stay in the
        // world, and the spacing keeps them away from this shot.
        x += 6;
        UnitHealth& target = Target({x, 0, -4}, 60);
        UnitShoot& archer = Archer({x, 0, -10}, *target.GetComponent<BattleObject>());
        archer.Attack();
        ASSERT_EQ(ArrowsInFlight(), 1u);
        // Moved after the attack and before any frame, so the arrow has been aimed at the old
        // place.
        target.transform().SetPosition({x + c.walksAway, 0, -4});
        engine.RunFrames(kFlight);

        EXPECT_EQ(ArrowsInFlight(), 0u) << "back in the pool";
        EXPECT_EQ(static_cast<int>(target.Current()), c.hit ? 50 : 60);
        EXPECT_EQ(journal.dealtBy, c.hit ? std::vector<engine::Object*>{&archer} : std::vector<engine::Object*>{});
    }
    // Arrows counts those at rest in the pool too: none is in flight here, yet one exists.
    EXPECT_EQ(Arrows(), 1u) << "each shot reused the one arrow";
}

TEST_F(UnitShootTest, AnArrowLeavesFromTheLaunchPointTowardsTheTarget) {
    UnitHealth& target = Target({0, 0, -4}, 60);
    UnitShoot& archer = Archer({0, 0, -10}, *target.GetComponent<BattleObject>());
    const engine::Vector3 launch = archer.transform().Find("LaunchPoint")->position();
    archer.Attack();
    ASSERT_EQ(Arrows(), 1u);
    const engine::Transform& arrow = *pool->transform().GetChild(0);
    // No frame has run since the attack, so the arrow must still be exactly at the launch point.
    // The target lies at the greater z, -4 against -10, so a single frame must raise the arrow's
    // z.
    EXPECT_EQ(arrow.position(), launch);
    engine.RunFrame();
    EXPECT_GT(arrow.position().z, launch.z);
}

TEST_F(UnitShootTest, AnArrowAtATargetGoneByItsArrivalDoesNothing) {
    enum class Gone { Killed, Deactivated, Destroyed };
    const Gone cases[] = {Gone::Killed, Gone::Deactivated, Gone::Destroyed};
    float x = -12;
    for (const Gone gone : cases) {
        SCOPED_TRACE(static_cast<int>(gone));
        // The whole journal is reset and not just the list of dealers, because the count of deaths
        // is compared below as well.
        journal = {};
        x += 6;
        UnitHealth& target = Target({x, 0, -4}, 60);
        UnitShoot& archer = Archer({x, 0, -10}, *target.GetComponent<BattleObject>());
        archer.Attack();
        // Taken while the target still exists; it is read again only in the deactivated case,
        // where the object is still there.
        const engine::Ref<UnitHealth> held = &target;
        switch (gone) {
            case Gone::Killed:
                // With no dealer given, this kill adds nothing to dealtBy, so an entry there could
                // only come from the arrow. The one death expected is this one.
                target.Subtract(nullptr, 60);
                break;
            case Gone::Deactivated:
                target.sceneObject().SetActive(false);
                break;
            case Gone::Destroyed:
                engine.world().Destroy(&target.sceneObject());
                break;
        }
        engine.RunFrames(kFlight);

        EXPECT_EQ(ArrowsInFlight(), 0u);
        EXPECT_TRUE(journal.dealtBy.empty());
        EXPECT_EQ(journal.deaths, gone == Gone::Killed ? 1 : 0) << "no death announced again";
        if (gone == Gone::Deactivated) {
            EXPECT_EQ(static_cast<int>(held->Current()), 60);
        }
    }
}

TEST_F(UnitShootTest, AnArrowTakesOnePointOffACastlePartUntilItFalls) {
    engine::SceneObject& part = engine.world().CreateSceneObject("Part");
    part.transform().SetPosition({0, 0, -4});
    auto& battleObject = part.AddComponent<BattleObject>();
    auto& durability = part.AddComponent<CastleDurability>();
    testing_support::SetField(durability, "_durability", 2);
    UnitShoot& archer = Archer({0, 0, -10}, battleObject);
    // Each shot lands before the next is fired, so durability goes 2, 1, 0. At 0 the part is
    // switched off, and the third shot changes neither the durability nor the journal.
    for (int shot = 0; shot < 3; ++shot) {
        archer.Attack();
        engine.RunFrames(kFlight);
    }
    EXPECT_EQ(static_cast<int>(durability.Durability()), 0);
    EXPECT_FALSE(part.IsActiveSelf());
    EXPECT_EQ(journal.dealtBy.size(), 2u) << "the third arrow finds the part gone";
}

TEST_F(UnitShootTest, FinishingTheBattleTakesBackEveryArrowInFlightAndNothingLands) {
    UnitHealth& target = Target({0, 0, -4}, 60);
    UnitShoot& archer = Archer({0, 0, -10}, *target.GetComponent<BattleObject>());
    for (int shot = 0; shot < 3; ++shot) {
        archer.Attack();
        // Far fewer frames than a flight takes, so the three arrows are in the air together and
        // the pool cannot reuse any of them.
        engine.RunFrames(5);
    }
    ASSERT_EQ(ArrowsInFlight(), 3u);

    FinishBattle();
    EXPECT_FALSE(controller->IsEnabled());
    EXPECT_EQ(controller->ActiveCount(), 0u);
    EXPECT_EQ(ArrowsInFlight(), 0u);
    archer.Attack();  // the archer's clip plays on until the battle is stopped
    EXPECT_EQ(ArrowsInFlight(), 0u) << "no arrow flies once the battle is over";
    engine.RunFrames(kFlight);
    EXPECT_EQ(static_cast<int>(target.Current()), 60);
    EXPECT_TRUE(journal.dealtBy.empty());

    // The next battle reuses a taken-back arrow, which lands once.
    controller->SetEnabled(true);
    archer.Attack();
    engine.RunFrames(kFlight);
    // Still three, so the shot took a returned arrow instead of making a fourth. The drop from 60
    // to 50 with one journal entry shows that nothing of its earlier shot was left to land.
    EXPECT_EQ(Arrows(), 3u);
    EXPECT_EQ(static_cast<int>(target.Current()), 50);
    EXPECT_EQ(journal.dealtBy.size(), 1u);
}

TEST_F(UnitShootTest, AnArcherLeavingTheFieldGivesUpItsArrows) {
    UnitHealth& target = Target({0, 0, -4}, 60);
    UnitShoot& archer = Archer({0, 0, -10}, *target.GetComponent<BattleObject>());
    archer.Attack();
    // Switched off between launch and landing: the arrow finishes its flight, but the target keeps
    // all its 60 points.
    archer.sceneObject().SetActive(false);
    engine.RunFrames(kFlight);
    EXPECT_EQ(ArrowsInFlight(), 0u) << "the arrow still lands and goes back";
    EXPECT_EQ(static_cast<int>(target.Current()), 60);

    // Destroyed with an arrow in flight: the arrow must not call it when it lands.
    archer.sceneObject().SetActive(true);
    archer.Attack();
    engine.world().Destroy(&archer.sceneObject());
    engine.RunFrames(kFlight);
    EXPECT_EQ(ArrowsInFlight(), 0u);
    EXPECT_EQ(static_cast<int>(target.Current()), 60);
}

TEST_F(UnitShootTest, ThePoolFindsArrowsByTheirTemplateNameOnly) {
    EXPECT_EQ(pool->Obtain("Arrow(Clone)").name(), "Arrow(Clone)");
    for (const char* asked : {"arrow", "ARCHER"}) {
        SCOPED_TRACE(asked);
        try {
            pool->Obtain(asked);
            // This records the failure without leaving the test, so the second name is still
            // tried.
            ADD_FAILURE() << "no error";
        } catch (const engine::InvalidOperationError& e) {
            EXPECT_EQ(e.Message(), "Pool does not support " + std::string(asked) + " as Project_Karvold.Projectile");
        }
    }
    // The one arrow is that of the first call; the two refused names made none.
    EXPECT_EQ(Arrows(), 1u);
}

TEST_F(UnitShootTest, ArchersOfBothSidesShootThroughTheirAttackClips) {
    UnitShoot& wallArcher = Get<UnitShoot>("Units/WallArcherLeft");
    UnitShoot& fieldArcher = *Unit(kArcher, {-1.6f, 0, 4}).GetComponent<UnitShoot>();
    // Each archer is the other's target, so the health of one tells how many of the other's arrows
    // landed.
    Aim(wallArcher, *fieldArcher.GetComponent<BattleObject>());
    Aim(fieldArcher, *wallArcher.GetComponent<BattleObject>());
    wallArcher.GetComponent<UnitStateMachine>()->Set(UnitStates::Fight);
    fieldArcher.GetComponent<UnitStateMachine>()->Set(UnitStates::Fight);
    // The attacks come at 1.0 and 2.5 seconds and the next at 4.0, so the run has to end after the
    // second landing and before a third.
    engine.RunFrames(4 * 50);

    // Both clips call the attack once every 1.5 seconds, a second into the loop: two arrows each have landed.
    const int wallHealth = wallArcher.GetComponent<UnitHealth>()->Current();
    const int fieldHealth = fieldArcher.GetComponent<UnitHealth>()->Current();
    EXPECT_EQ(wallHealth, 40 - 2 * 10);
    EXPECT_EQ(fieldHealth, 60 - 2 * 10);
    EXPECT_EQ(journal.dealtBy.size(), 4u);
}

}  // namespace
}  // namespace Project_Karvold::testing
