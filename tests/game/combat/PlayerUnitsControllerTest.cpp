/*
 * Checks how the player's units are gathered into groups, sent off, given targets and retargeted
 * on one field stage. A spawned unit joins or founds a group, which picks a target at once but
 * waits; FinishSpawn sends the waiting groups off, and later arrivals, blows and deaths change
 * their targets. The tests shape the field first, by killing soldiers, reducing parts or switching
 * objects off, because the choice of target depends on what is left. They then compare group,
 * target and unit state, often right after the call that changes them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/combat/UnitShoot.h"
#include "game/enemies/CastleDurability.h"
#include "platform/engine/navigation/NavAgent.h"
#include "tests/game/combat/FieldFixture.h"
#include "tests/support/CaseNames.h"

namespace Project_Karvold::testing {
namespace {

class PlayerUnitsControllerTest : public FieldFixture {};

// The first unit stands at x = 0 and the second at x = apart. A shared case must name the first
// unit's target as secondTarget, since a group has a single target.
struct GroupingCase {
    const char* name;
    float apart;
    bool shared;
    const char* secondTarget;
};

class PlayerUnitsGroupingTest : public PlayerUnitsControllerTest, public ::testing::WithParamInterface<GroupingCase> {};

TEST_P(PlayerUnitsGroupingTest, JoinsTheWaitingGroupWhoseFirstUnitIsUnderHalfAMetre) {
    const GroupingCase& c = GetParam();
    BattleObject& first = SpawnUnit(kSwordsman, {0, 0, -16});
    // The 0.5 case lies exactly on the limit, which float holds without rounding, so it shows that
    // the comparison is strict: 0.4 joins, 0.5 does not.
    BattleObject& second = SpawnUnit(kSwordsman, {c.apart, 0, -16});
    EXPECT_EQ(controller->Groups().size(), c.shared ? 1u : 2u);
    EXPECT_EQ(GroupOf(first) == GroupOf(second), c.shared);
    EXPECT_EQ(GroupOf(first)->Target(), Object("Castle/Post"));
    // Half a metre is enough to change the choice here: a group founded at x = 0.5 goes for the
    // Scout instead of the Post.
    EXPECT_EQ(GroupOf(second)->Target(), Object(c.secondTarget)) << "the founder's position decides";
    EXPECT_EQ(AttackTarget(second), Object(c.secondTarget));
}

INSTANTIATE_TEST_SUITE_P(Field, PlayerUnitsGroupingTest,
                         ::testing::Values(GroupingCase{.name = "0.4 apart: they share a group and its target",
                                                        .apart = 0.4f,
                                                        .shared = true,
                                                        .secondTarget = "Castle/Post"},
                                           GroupingCase{.name = "0.5 apart: the second founds its own",
                                                        .apart = 0.5f,
                                                        .shared = false,
                                                        .secondTarget = "Units/Scout"}),
                         karvold::testing::CaseName());

TEST_F(PlayerUnitsControllerTest, TheEndOfATouchSendsItsGroupsOffAndTheNextTouchFormsNewOnes) {
    BattleObject& walker = SpawnUnit(kSwordsman, {0, 0, -16});
    BattleObject& waiting = SpawnUnit(kSwordsman, {-10, 0, -5});
    ASSERT_EQ(GroupOf(waiting)->Target(), Object("Units/Guard"));
    // The target dies before the touch has ended, so the waiting group must choose again without
    // setting its unit walking.
    Kill("Units/Guard");
    EXPECT_EQ(GroupOf(waiting)->Target(), Object("Castle/Post")) << "a waiting group retargets too";
    EXPECT_EQ(State(walker), UnitStates::Idle);
    EXPECT_EQ(State(waiting), UnitStates::Idle) << "but only records its target";
    FinishSpawn();

    for (BattleObject* unit : {&walker, &waiting}) {
        EXPECT_EQ(GroupOf(*unit)->State(), PlayerUnitsGroupStates::Active);
        EXPECT_EQ(State(*unit), UnitStates::Walk);
        // On this stage the destination is the part's own position, so both groups are expected to
        // have exactly the same one.
        EXPECT_EQ(Destination(*unit), Object("Castle/Post")->transform().position());
    }
    // It spawns on the very point where the walker founded its group, yet founds a third one:
    // walker, waiting and late make the three counted below.
    BattleObject& late = SpawnUnit(kSwordsman, {0, 0, -16});
    EXPECT_NE(GroupOf(late), GroupOf(walker)) << "a group sent off is never joined";
    EXPECT_EQ(GroupOf(late)->State(), PlayerUnitsGroupStates::Spawned);
    EXPECT_EQ(State(late), UnitStates::Idle);
    EXPECT_EQ(controller->Groups().size(), 3u);
}

TEST_F(PlayerUnitsControllerTest, AGroupWithoutATargetStaysWhereItIsWhenSentOff) {
    // The Prisoner is the only target this unit could reach from inside the walls, so killing it
    // first leaves nothing to choose at spawn.
    Kill("Units/Prisoner");
    BattleObject& unit = SpawnUnit(kSwordsman, {13, 0, -2});
    EXPECT_EQ(GroupOf(unit)->Target(), nullptr);
    FinishSpawn();
    // Being sent off changes the group's state with or without a target; only the units' walking
    // depends on having one.
    EXPECT_EQ(GroupOf(unit)->State(), PlayerUnitsGroupStates::Active);
    EXPECT_EQ(State(unit), UnitStates::Idle);
}

// A group whose target falls while nothing else is within reach stands idle, and looks again every search interval:
// it goes for what the battle brings within reach later, here the rampart once its barrier is gone.
TEST_F(PlayerUnitsControllerTest, AGroupLeftWithoutATargetLooksAgainUntilSomethingComesWithinReach) {
    // Clears the field until the Post is the only target within reach. Two reductions bring the
    // gate down, and the archer who stood on it is killed as well, or the group would turn to him.
    for (const char* soldier : {"Units/Guard", "Units/Scout", "Units/Ledger"})
        Kill(soldier);
    for (int hit = 0; hit < 2; ++hit)
        Child("Castle/Gate").GetComponent<CastleDurability>()->Reduce();
    Kill("Units/GateArcher");
    BattleObject& unit = SpawnUnit(kSwordsman, {-5, 0, -12});
    ASSERT_EQ(GroupOf(unit)->Target(), Object("Castle/Post"));
    FinishSpawn();
    // Three reductions bring the Post down. No frame is run before the assertion, so the group has
    // to drop its target within the last of these calls.
    for (int hit = 0; hit < 3; ++hit)
        Child("Castle/Post").GetComponent<CastleDurability>()->Reduce();
    ASSERT_EQ(GroupOf(unit)->Target(), nullptr) << "the rampart's barrier stands, the prisoner is walled in";
    EXPECT_EQ(State(unit), UnitStates::Idle);

    // Long enough to show that looking again in vain neither finds a target nor sets the unit
    // moving.
    engine.RunSeconds(2.5);
    EXPECT_EQ(GroupOf(unit)->Target(), nullptr) << "still nothing within reach";
    Child("Scenery/Barrier").SetActive(false);
    // The next look comes at most one interval after the barrier goes, and the extra 0.1 leaves
    // room for the frame in which it falls.
    ASSERT_TRUE(RunUntil([&] { return GroupOf(unit)->Target() != nullptr; },
                         PlayerUnitsController::TARGET_SEARCH_INTERVAL + 0.1));
    EXPECT_EQ(GroupOf(unit)->Target(), Object("Castle/Rampart"));
    EXPECT_EQ(AttackTarget(unit), Object("Castle/Rampart"));
    EXPECT_EQ(State(unit), UnitStates::Walk);
}

struct NoTargetCase {
    const char* name;
    bool touchEnded;      // the spawn sequence of the walled-in unit is over
    bool armedNeighbour;  // a second touch outside the keep, whose group has a target
    // The total number of signals by half a second past NO_TARGET_SECONDS.
    int heardByThreeAndHalfSeconds;
};

class NoTargetLeftTest : public PlayerUnitsControllerTest, public ::testing::WithParamInterface<NoTargetCase> {
public:
    // Public because the test body belongs to a derived class and takes the address as
    // &NoTargetLeftTest::Hear, which C++ refuses for a protected member named through its base.
    void Hear(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) { heardFrom.push_back(sender); }

protected:
    // One sender for each signal, so its size is also the number of signals.
    std::vector<engine::Object*> heardFrom;
};

// The battle hears that no target is left once every group has been without one for NO_TARGET_SECONDS, and then at
// every look; a group with a target, or one still gathering the units of a touch, keeps it from being said.
TEST_P(NoTargetLeftTest, HeardOnlyWhileEveryGroupGoesWithout) {
    const NoTargetCase& c = GetParam();
    auto& channel = Asset<TorvaneInt::EventSystem::EmptyEvent>("Events/NoTargetLeft");
    channel.Subscribe(SignalHandler::Of<&NoTargetLeftTest::Hear>(this));
    // Must come before the spawn, so that the walled-in unit founds its group without a target.
    Kill("Units/Prisoner");
    BattleObject& walledIn = SpawnUnit(kSwordsman, {13, 0, -2});
    if (c.touchEnded)
        FinishSpawn();
    // FinishSpawn sends off all waiting groups, so a case with a neighbour must have touchEnded
    // set too: otherwise the call here would also end the walled-in unit's touch.
    if (c.armedNeighbour) {
        BattleObject& outside = SpawnUnit(kSwordsman, {-9, 0, -9.5f});
        FinishSpawn();
        ASSERT_EQ(GroupOf(outside)->Target(), Object("Units/Guard"));
    }
    ASSERT_EQ(GroupOf(walledIn)->Target(), nullptr);

    // The two runs end half a second before and half a second after NO_TARGET_SECONDS. The first
    // proves that nothing is said early; the second is short enough that only the first signal
    // falls into it, although it is repeated at later looks.
    engine.RunSeconds(PlayerUnitsController::NO_TARGET_SECONDS - 0.5);
    EXPECT_TRUE(heardFrom.empty()) << "not before every group has looked for long enough";
    engine.RunSeconds(1.0);
    EXPECT_EQ(static_cast<int>(heardFrom.size()), c.heardByThreeAndHalfSeconds);
    for (const engine::Object* sender : heardFrom)
        EXPECT_EQ(sender, controller);
    // Removed while this object still exists, with a handler built from the same method and object
    // as the subscribed one.
    channel.Unsubscribe(SignalHandler::Of<&NoTargetLeftTest::Hear>(this));
}

INSTANTIATE_TEST_SUITE_P(Field, NoTargetLeftTest,
                         ::testing::Values(NoTargetCase{.name = "walled in: a group sent off with nothing in reach",
                                                        .touchEnded = true,
                                                        .armedNeighbour = false,
                                                        .heardByThreeAndHalfSeconds = 1},
                                           NoTargetCase{
                                               .name = "touch on: the same group while its touch still goes on",
                                               .touchEnded = false,
                                               .armedNeighbour = false,
                                               .heardByThreeAndHalfSeconds = 0},
                                           NoTargetCase{.name = "armed neighbour: beside a group fighting outside",
                                                        .touchEnded = true,
                                                        .armedNeighbour = true,
                                                        .heardByThreeAndHalfSeconds = 0}),
                         karvold::testing::CaseName());

TEST_F(PlayerUnitsControllerTest, UnitsWalkingIntoAPartAreSpentOnItAndTheRestTurnWhenItFalls) {
    CastleDurability& gate = *Child("Castle/Gate").GetComponent<CastleDurability>();
    // A braced list is evaluated from left to right, so the unit at x = 0 spawns first and founds
    // the group. The others are each 0.3 from it and join, although they stand 0.6 from each
    // other: only the distance to the first unit counts.
    std::vector<BattleObject*> units{&SpawnUnit(kSwordsman, {0, 0, 5}), &SpawnUnit(kSwordsman, {0.3f, 0, 5}),
                                     &SpawnUnit(kSwordsman, {-0.3f, 0, 5})};
    ASSERT_EQ(controller->Groups().size(), 1u);
    EXPECT_EQ(controller->Groups()[0]->Target(), Object("Castle/Gate"));
    FinishSpawn();

    ASSERT_TRUE(RunUntil([&] { return !Child("Castle/Gate").IsActiveSelf(); }, 10));
    // The fallen gate is switched off, not destroyed, so its component can still be read.
    EXPECT_EQ(static_cast<int>(gate.Durability()), 0);
    std::vector<BattleObject*> spent;
    BattleObject* survivor = nullptr;
    // push_back returns void, so the other branch is cast to void to make the conditional valid.
    // The spent units keep their spawn order.
    for (BattleObject* unit : units)
        (State(*unit) == UnitStates::Disappear ? spent.push_back(unit) : void(survivor = unit));
    ASSERT_EQ(spent.size(), 2u) << "each unit takes one point off the part";
    // Compares order as well as content: the units must enter in the order in which they spawned.
    EXPECT_EQ(surroundings.enteredCastle, (std::vector<engine::Object*>{spent[0], spent[1]}))
        << "each announced as it entered, for its reinforcement back";
    ASSERT_NE(survivor, nullptr);
    ASSERT_EQ(controller->Groups().size(), 1u) << "the spent units left the group";
    // While the gate stood it was the target itself; its fall makes the soldier from it the next
    // one.
    EXPECT_EQ(GroupOf(*survivor)->Target(), Object("Units/GateArcher")) << "the archer came down with the gate";
    EXPECT_EQ(AttackTarget(*survivor), Object("Units/GateArcher"));
    EXPECT_EQ(State(*survivor), UnitStates::Walk);
}

TEST_F(PlayerUnitsControllerTest, AShooterAimsAtTheSoldierOnAPartAndStopsAtItsRangeFromThePart) {
    BattleObject& bowman = SpawnUnit(kBowman, {0, 0, 3});
    EXPECT_EQ(GroupOf(bowman)->Target(), Object("Units/GateArcher"));
    FinishSpawn();
    // The shooter's movement and its aim are kept apart: the agent gets the part's position and a
    // stopping distance of 6, while the attack target stays the soldier on it.
    EXPECT_EQ(Destination(bowman), Object("Castle/Gate")->transform().position());
    EXPECT_FLOAT_EQ(bowman.GetComponent<engine::NavAgent>()->stoppingDistance(), 6.0f);
    EXPECT_EQ(AttackTarget(bowman), Object("Units/GateArcher")) << "it walks to the part, not to the soldier";

    ASSERT_TRUE(RunUntil([&] { return State(bowman) == UnitStates::Fight; }, 3));
    EXPECT_LE(engine::Vector3::Distance(bowman.transform().position(), Object("Castle/Gate")->transform().position()),
              6.01f);
    // The archer still has the health it started with. Reaching the stopping distance only begins
    // the fight; damage comes with the arrows.
    EXPECT_EQ(Health(*Object("Units/GateArcher")), 60) << "a shooter's arrival lands no blow";
}

// What a landing arrow does before the archer's blow is announced: its own damage on the target it was shot at.
void LandArrow(BattleObject& archer, BattleObject& at) {
    // The order matters: the arrow's damage may kill the target and turn the group before the
    // event is raised, and the blow that answers the event then falls on the new target.
    auto* shoot = archer.GetComponent<UnitShoot>();
    at.GetComponent<UnitHealth>()->Subtract(shoot, shoot->Damage());
    shoot->OnDealDamage.Invoke(shoot, nullptr);
}

TEST_F(PlayerUnitsControllerTest, AShootersBlowTakesItsDamageOnceMoreFromTheTargetOfThatMoment) {
    BattleObject& ledger = *Object("Units/Ledger");
    BattleObject& guard = *Object("Units/Guard");
    BattleObject& bowman = SpawnUnit(kBowman, {-13, 0, -8});
    ASSERT_EQ(GroupOf(bowman)->Target(), &ledger);
    FinishSpawn();
    ASSERT_TRUE(RunUntil([&] { return State(bowman) == UnitStates::Fight; }, 1));

    LandArrow(bowman, ledger);
    // The arrow takes 10 and the announced blow another 10, so one hit brings the Ledger from 60
    // to 40.
    EXPECT_EQ(Health(ledger), 40) << "twice the damage for a hit on the current target";
    // Leaves 5 health, less than the 10 of one arrow, so the next arrow kills before its blow is
    // announced.
    ledger.GetComponent<UnitHealth>()->Subtract(nullptr, 35);
    LandArrow(bowman, ledger);
    EXPECT_EQ(State(ledger), UnitStates::Dead);
    EXPECT_EQ(AttackTarget(bowman), &guard) << "the group turned while the arrow killed";
    // Only the second 10 of that hit reaches the Guard: 60 becomes 50, not 40.
    EXPECT_EQ(Health(guard), 50) << "the blow of that hit lands on the new target";
    EXPECT_EQ(State(bowman), UnitStates::Walk);
}

struct RetargetCase {
    const char* name;
    std::vector<engine::Vector3> units;
    // Paths switched off before any unit spawns; empty by default, so a case may leave it out.
    std::vector<std::string> deactivated = {};
    const char* victim;
    const char* next;  // null: none
};

class PlayerUnitsRetargetTest : public PlayerUnitsControllerTest, public ::testing::WithParamInterface<RetargetCase> {};

// The test framework finds this function through the type's namespace and prints a case by its
// name instead of its contents.
void PrintTo(const RetargetCase& c, std::ostream* os) {
    *os << c.name;
}

// Every unit of the group turns inside the killing blow itself, to the target chosen from the group's first unit.
TEST_P(PlayerUnitsRetargetTest, TheWholeGroupTurnsWithinTheKillingBlow) {
    const RetargetCase& c = GetParam();
    // Comes before the spawn because a group chooses its target when it is founded.
    for (const std::string& path : c.deactivated)
        Child(path).SetActive(false);
    std::vector<BattleObject*> units;
    for (engine::Vector3 at : c.units)
        units.push_back(&SpawnUnit(kSwordsman, at));
    BattleObject& victim = *Object(c.victim);
    ASSERT_EQ(GroupOf(*units[0])->Target(), &victim);
    // With one group, the target of the first unit's group stands for all of them.
    ASSERT_EQ(controller->Groups().size(), 1u);
    FinishSpawn();

    // Copies each unit's target and state at the moment the victim's death is announced, since
    // values read after the run could have changed by then. A local struct cannot use the test's
    // local variables, so the units are handed in as a member.
    struct AtDeath {
        void Died(engine::Object*, const TorvaneInt::EventSystem::EventArgs*) {
            for (BattleObject* unit : units) {
                targets.push_back(AttackTarget(*unit));
                states.push_back(State(*unit));
            }
        }
        std::vector<BattleObject*> units;
        std::vector<BattleObject*> targets;
        std::vector<UnitStates> states;
    } atDeath{units, {}, {}};
    victim.GetComponent<UnitHealth>()->OnDead.Subscribe(SignalHandler::Of<&AtDeath::Died>(&atDeath));
    ASSERT_TRUE(RunUntil([&] { return State(victim) == UnitStates::Dead; }, 10));

    BattleObject* next = c.next ? Object(c.next) : nullptr;
    const UnitStates turned = next ? UnitStates::Walk : UnitStates::Idle;
    // One entry per unit is expected, so this also shows that the death was announced exactly
    // once: a second announcement would double the list.
    EXPECT_EQ(atDeath.targets, std::vector<BattleObject*>(units.size(), next));
    EXPECT_EQ(atDeath.states, std::vector<UnitStates>(units.size(), turned));
    EXPECT_EQ(GroupOf(*units[0])->Target(), next);
    if (next) {
        EXPECT_EQ(Health(*next), 60) << "the killing blow stays on the victim";
    }
    // The turn must also last: a few frames later no unit may have fallen back to another state.
    engine.RunFrames(10);
    for (BattleObject* unit : units)
        EXPECT_EQ(State(*unit), next ? UnitStates::Walk : UnitStates::Idle);
}

// The first case switches the Post off because a group founded at that spot would otherwise turn
// to it, not to the Ledger, when the Guard dies.
INSTANTIATE_TEST_SUITE_P(Field, PlayerUnitsRetargetTest,
                         ::testing::Values(RetargetCase{.name = "next in reach: the group turns to that soldier",
                                                        .units = {{-10, 0, -5}, {-10.3f, 0, -5}},
                                                        .deactivated = {"Castle/Post"},
                                                        .victim = "Units/Guard",
                                                        .next = "Units/Ledger"},
                                           RetargetCase{.name = "nothing left: none in reach, every unit idles",
                                                        .units = {{13, 0, -2}, {13.3f, 0, -2}},
                                                        .victim = "Units/Prisoner",
                                                        .next = nullptr}),
                         karvold::testing::CaseName());

// disableWithin switches the controller off after the death but before the hide is due; after is
// the state the dead unit must then keep.
struct HideCase {
    const char* name;
    bool disableWithin;
    UnitStates after;
};

class PlayerUnitsHideTest : public PlayerUnitsControllerTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(PlayerUnitsHideTest, AUnitKilledWalkingIsHiddenTwoSecondsLater) {
    const HideCase& c = GetParam();
    BattleObject& unit = SpawnUnit(kSwordsman, {0, 0, -16});
    // Spawned far from the first unit, so it has a group of its own, which is the one left when
    // the other unit dies.
    BattleObject& other = SpawnUnit(kSwordsman, {-13, 0, -8});
    FinishSpawn();
    engine.RunFrames(5);
    ASSERT_EQ(State(unit), UnitStates::Walk);

    // Far more than the unit's health, and with no attacker given, so the death comes at once and
    // from no particular unit.
    unit.GetComponent<UnitHealth>()->Subtract(nullptr, 1000);
    EXPECT_EQ(State(unit), UnitStates::Dead);
    EXPECT_EQ(GroupOf(unit), nullptr);
    EXPECT_EQ(controller->Groups().size(), 1u) << "the group of its last unit is gone";
    // The checks at 1.9 and 2.1 seconds lie on either side of the two-second delay.
    engine.RunSeconds(1.9);
    EXPECT_EQ(State(unit), UnitStates::Dead);
    if (c.disableWithin) {
        controller->SetEnabled(false);
        EXPECT_TRUE(controller->Groups().empty());
        EXPECT_TRUE(controller->StageObjects().empty());
        // Only units still in a group are reset. The dead unit left its group when it died, so it
        // stays Dead while this one goes to None.
        EXPECT_EQ(State(other), UnitStates::None) << "a cleared group resets its units";
    }
    engine.RunSeconds(0.2);
    EXPECT_EQ(State(unit), c.after);
    // Runs well past the delay, so a hide that came late after the controller was disabled would
    // show here.
    engine.RunSeconds(3);
    EXPECT_EQ(State(unit), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Field, PlayerUnitsHideTest,
    ::testing::Values(HideCase{.name = "hidden", .disableWithin = false, .after = UnitStates::Hide},
                      HideCase{.name = "disabling drops the hide", .disableWithin = true, .after = UnitStates::Dead}),
    karvold::testing::CaseName());

}  // namespace
}  // namespace Project_Karvold::testing
