/*
 * Lets two spawned units fight through their animation clips and checks the timing, the health
 * values and the outcome. A clip's blow raises OnDealDamage, the referee answers by subtracting
 * health from the target, and a fatal subtraction comes back to it as OnDead, which stops both
 * fighters. The shared health and death channels are recorded separately, showing what the rest of
 * the game would hear.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/units/UnitAttack.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/animation/ClipPlayer.h"
#include "tests/support/GameContentFixture.h"

namespace Project_Karvold::testing {
namespace {

using TorvaneInt::EventSystem::EmptyEvent;
using TorvaneInt::EventSystem::EventArgs;
using TorvaneInt::EventSystem::IntEvent;

// Stands in for the units controllers: a blow takes the attacker's damage from its target; a death ends the fight.
struct Referee {
    // The cast relies on this handler being subscribed to OnDealDamage of UnitAttack alone. The
    // time is stored before the subtraction, since a fatal one runs Died before Subtract returns.
    void Blow(engine::Object* sender, const EventArgs*) {
        auto* attack = static_cast<UnitAttack*>(sender);
        blowTimes.push_back(engine::Engine::Current().time());
        attack->Target()->GetComponent<UnitHealth>()->Subtract(attack, attack->Damage());
    }
    // The unit whose state machine sits on the same object as the sender becomes Dead, and the
    // other goes to Idle, which ends its attack loop.
    void Died(engine::Object* sender, const EventArgs*) {
        for (UnitStateMachine* unit : fighters)
            unit->Set(unit == static_cast<UnitHealth*>(sender)->GetComponent<UnitStateMachine>() ? UnitStates::Dead
                                                                                                 : UnitStates::Idle);
    }
    // Both units report on this one channel, so the list mixes their values in order of time.
    void Health(engine::Object*, const int& value) { healthChanges.push_back(value); }
    void Dead(engine::Object* sender, const EventArgs*) { dead.push_back(sender); }

    std::vector<UnitStateMachine*> fighters;
    std::vector<double> blowTimes;
    std::vector<int> healthChanges;
    std::vector<engine::Object*> dead;
};

class UnitFightTest : public GameContentFixture {
protected:
    // Called once for each side with the roles swapped. A second call for the same unit would
    // subscribe Blow twice and double its damage.
    void Prepare(engine::SceneObject& unit, engine::SceneObject& foe) {
        unit.GetComponent<UnitAttack>()->SetTarget(foe.GetComponent<BattleObject>());
        unit.GetComponent<UnitAttack>()->OnDealDamage.Subscribe(
            decltype(UnitAttack::OnDealDamage)::HandlerType::Of<&Referee::Blow>(&referee));
        unit.GetComponent<UnitHealth>()->OnDead.Subscribe(
            decltype(UnitHealth::OnDead)::HandlerType::Of<&Referee::Died>(&referee));
        referee.fighters.push_back(unit.GetComponent<UnitStateMachine>());
    }
    Referee referee;
};

TEST_F(UnitFightTest, TwoUnitsFightThroughTheirAttackClipsUntilOneDies) {
    Asset<IntEvent>("Events/UnitHealthChanged").Subscribe(IntEvent::Handler::Of<&Referee::Health>(&referee));
    Asset<EmptyEvent>("Events/UnitDead").Subscribe(EmptyEvent::Handler::Of<&Referee::Dead>(&referee));
    engine::SceneObject& swordsman = Spawn("Resources/Prefabs/Units/Battle/Swordsman", {0, 0, 0});
    engine::SceneObject& soldier = Spawn("Prefabs/Enemies/Soldier", {0, 0, 1});
    Prepare(swordsman, soldier);
    Prepare(soldier, swordsman);
    engine.RunFrame();

    // The swordsman passes through Idle so that its Idle flag is set before Fight; the soldier
    // goes straight to Fight.
    swordsman.GetComponent<UnitStateMachine>()->Set(UnitStates::Idle);
    swordsman.GetComponent<UnitStateMachine>()->Set(UnitStates::Fight);
    soldier.GetComponent<UnitStateMachine>()->Set(UnitStates::Fight);
    EXPECT_TRUE(swordsman.GetComponent<engine::ClipPlayer>()->GetBool("Attack"));
    EXPECT_TRUE(swordsman.GetComponent<engine::ClipPlayer>()->GetBool("Idle")) << "Fight leaves Idle as it was";
    EXPECT_FLOAT_EQ(soldier.GetComponent<engine::ClipPlayer>()->speed(), 0.8f)
        << "the attack loop runs at attack speed";
    // Running well past the expected death leaves time for a stray further blow to show up in the
    // lists.
    engine.RunSeconds(6);

    // 25 a blow against 60 health: the soldier falls at the third blow, 2.5 s in; it struck at 0.5/0.8 s and
    // 1.5/0.8 s before that.
    EXPECT_EQ(soldier.GetComponent<UnitStateMachine>()->Current(), UnitStates::Dead);
    EXPECT_EQ(static_cast<int>(soldier.GetComponent<UnitHealth>()->Current()), 0);
    EXPECT_EQ(static_cast<int>(swordsman.GetComponent<UnitHealth>()->Current()), 80);
    // The soldier goes 60, 35, 10 and then 0, as 10 - 25 stops at 0. The swordsman loses 10 at
    // about 0.63 s and 1.88 s, which puts 90 and 80 in between. The soldier's next blow would fall
    // at 2.5/0.8, about 3.13 s, after its death.
    EXPECT_EQ(referee.healthChanges, (std::vector<int>{35, 90, 10, 80, 0}));
    EXPECT_EQ(referee.dead, std::vector<engine::Object*>{soldier.GetComponent<UnitHealth>()})
        << "one death for one fatal subtraction";
    // Three blows from the swordsman and two from the soldier.
    ASSERT_EQ(referee.blowTimes.size(), 5u);
    EXPECT_NEAR(referee.blowTimes.back(), 2.5, 0.05);
    EXPECT_EQ(swordsman.GetComponent<UnitStateMachine>()->Current(), UnitStates::Idle);
}

}  // namespace
}  // namespace Project_Karvold::testing
