/*
 * Runs the siege's soldiers under a live enemy units controller and checks how they deal with one
 * idle intruder near the gate. The fixture adds that controller and its battle to the shooting
 * set-up, while the test collects hits from the archers' side and health losses from the
 * intruder's side, then compares the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "game/battle/Battle.h"
#include "game/combat/EnemyUnitsController.h"
#include "game/data/StageInfo.h"
#include "game/units/UnitStateMachine.h"
#include "tests/game/combat/ShootFixture.h"

namespace Project_Karvold::testing {
namespace {

// Who took health off a unit, blow by blow.
struct Ledger {
    // Keyed by the component that dealt the blow, a UnitShoot or a UnitAttack, so one soldier's
    // damage can be told from another's.
    void Subtracted(engine::Object*, engine::Object* source, int value) { taken[source].push_back(value); }
    std::map<engine::Object*, std::vector<int>> taken;
};

// The siege with its soldiers under an enabled enemy units controller, arrows flying as in a battle.
class SiegeGroupsTest : public ShootFixture {
protected:
    void SetUp() override {
        ShootFixture::SetUp();
        battle.Construct(*stage->GetComponent<StageInfo>());
        engine::SceneObject& holder = engine.world().CreateSceneObject("EnemyUnitsController");
        // Inactive until the battle is set, and the battle is constructed from the stage before
        // that.
        holder.SetActive(false);
        enemies = &holder.AddComponent<EnemyUnitsController>();
        testing_support::SetField(*enemies, "_battle", &battle);
        holder.SetActive(true);
    }
    void TearDown() override {
        // The enemy controller goes first, while the projectiles controller and the stage it works
        // with still exist.
        enemies->sceneObject().SetActive(false);
        ShootFixture::TearDown();
    }

    Battle battle;
    EnemyUnitsController* enemies = nullptr;
    Ledger ledger;
};

TEST_F(SiegeGroupsTest, ArchersOnTheGateShootAnIntruderInPlaceAndEveryHitCostsTwice) {
    engine::SceneObject& intruder = Unit(kSwordsman, {-3, 0, 4});
    intruder.GetComponent<UnitStateMachine>()->Set(UnitStates::Idle);
    intruder.GetComponent<UnitHealth>()->OnSubtract.Subscribe(
        UnitHealth::HealthChangeDelegate::HandlerType::Of<&Ledger::Subtracted>(&ledger));
    for (const char* name : {"Units/WallArcherLeft", "Units/WallArcherRight"})
        Child(name).GetComponent<UnitShoot>()->OnDealDamage.Subscribe(
            decltype(UnitShoot::OnDealDamage)::HandlerType::Of<&HitJournal::Dealt>(&journal));
    // Taken before any frame runs, to be compared with the position after four seconds.
    const engine::Vector3 archerPost = Child("Units/WallArcherLeft").transform().position();
    engine.RunSeconds(4);

    for (const char* name : {"Units/WallArcherLeft", "Units/WallArcherRight"}) {
        SCOPED_TRACE(name);
        engine::SceneObject& archer = Child(name);
        EXPECT_EQ(archer.GetComponent<UnitStateMachine>()->Current(), UnitStates::Fight);
        auto* shoot = archer.GetComponent<UnitShoot>();
        const auto hits = std::count(journal.dealtBy.begin(), journal.dealtBy.end(), shoot);
        // Without this the next check could pass on nothing, since zero hits would match an empty
        // list.
        EXPECT_GE(hits, 1) << "its arrows land";
        // Compares amounts as well as their number: 3 hits must leave exactly six entries of 10.
        EXPECT_EQ(ledger.taken[shoot], std::vector<int>(2 * hits, 10))
            << "each hit subtracts the archer's damage twice";
    }
    EXPECT_LT(engine::Vector3::Distance(Child("Units/WallArcherLeft").transform().position(), archerPost), 1e-4f)
        << "on their standing gate they shoot from their posts";
    EXPECT_EQ(Child("Units/GateGuard").GetComponent<UnitStateMachine>()->Current(), UnitStates::Fight);
    // Looking up a source that never struck creates an empty list, so a guard that only stands in
    // its fighting state fails here.
    EXPECT_FALSE(ledger.taken[Child("Units/GateGuard").GetComponent<UnitAttack>()].empty());
}

}  // namespace
}  // namespace Project_Karvold::testing
