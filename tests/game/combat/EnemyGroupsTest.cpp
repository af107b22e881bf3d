/*
 * Exercises how the enemy controller groups a stage's soldiers and drives those groups through a
 * fight. Player units are placed at chosen points, hit soldiers or die, and the tests then read
 * group targets, unit states, attack targets and health. Targets come from an entry into an area,
 * from a hit, or from a search among the units the area tracks; losing the last one sends ground
 * soldiers back to their posts. Steps within a test build on each other, since targets, deaths and
 * tracked units carry over from one check to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/AgressionArea.h"
#include "game/enemies/CastleDurability.h"
#include "platform/engine/Errors.h"
#include "tests/game/combat/GarrisonFixture.h"

namespace Project_Karvold::testing {
namespace {

class EnemyGroupsTest : public GarrisonFixture {
protected:
    // Dereferences the component unchecked, so the name must be a child of Areas that carries an
    // AgressionArea. Returning a reference lets tests compare its address with a group's Area().
    AgressionArea& Area(const std::string& name) { return *Child("Areas/" + name).GetComponent<AgressionArea>(); }
    // Matches by identity of the unit's state machine, which is what the area's handles resolve
    // to, so two units at the same place are still told apart.
    bool Tracks(const std::string& area, engine::SceneObject& unit) {
        for (const auto& t : Area(area).Targets())
            if (t.Get() == StateMachine(unit))
                return true;
        return false;
    }
};

TEST_F(EnemyGroupsTest, SoldiersAreGroupedByAreaThenKindInKindOrder) {
    struct Expected {
        const char* area;
        EnemyGroupTypes type;
        std::vector<std::string> members;
    };
    const std::vector<Expected> expected{
        {.area = "FrontArea", .type = EnemyGroupTypes::GroundAgressive, .members = {"Rusher", "Rusher2"}},
        {.area = "FrontArea", .type = EnemyGroupTypes::GroundPassive, .members = {"Keeper"}},
        {.area = "FrontArea", .type = EnemyGroupTypes::UpperAgressive, .members = {"Sentry"}},
        {.area = "FrontArea", .type = EnemyGroupTypes::UpperPassive, .members = {"Watcher"}},
        {.area = "BackArea", .type = EnemyGroupTypes::GroundPassive, .members = {"Loner"}},
        {.area = "PenArea", .type = EnemyGroupTypes::GroundAgressive, .members = {"Penned"}},
    };
    const std::vector<EnemiesGroup*> groups = controller->Groups();
    // Fatal on a mismatch, because the loop indexes both lists with the same i. Comparing by
    // position is also what tests the order: area first, then kind within the area.
    ASSERT_EQ(groups.size(), expected.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(groups[i]->Area(), &Area(expected[i].area));
        EXPECT_EQ(groups[i]->Type(), expected[i].type);
        EXPECT_EQ(Members(*groups[i]), expected[i].members);
        EXPECT_EQ(groups[i]->Target(), nullptr);
    }
    EXPECT_EQ(GroupOf("Stray"), nullptr) << "a soldier without an area belongs to no group";
}

// The three entrants come in order: the first finds the groups free, the second finds the front
// groups busy, and the third enters an area whose only group is blocked.
TEST_F(EnemyGroupsTest, OnlyAggressiveReachableGroupsWithoutATargetAttackAnEntrant) {
    const engine::Vector3 rusherPost = Soldier("Rusher").transform().position();
    const engine::Vector3 sentryPost = Soldier("Sentry").transform().position();
    engine::SceneObject& first = Player({0, 0, 2});
    EXPECT_EQ(TargetOf("Rusher"), StateMachine(first));
    EXPECT_EQ(TargetOf("Sentry"), StateMachine(first));
    EXPECT_EQ(TargetOf("Keeper"), nullptr) << "passive groups ignore entries";
    EXPECT_EQ(TargetOf("Watcher"), nullptr);
    EXPECT_EQ(StateOf("Rusher"), UnitStates::Walk);
    EXPECT_EQ(StateOf("Rusher2"), UnitStates::Walk);
    EXPECT_EQ(AttackOf("Rusher2").Target(), first.GetComponent<BattleObject>()) << "every member aims at the target";
    EXPECT_EQ(StateOf("Sentry"), UnitStates::Fight) << "on its standing wall it fights in place";
    EXPECT_EQ(StateOf("Keeper"), UnitStates::None);

    engine::SceneObject& second = Player({-4, 0, 2});
    EXPECT_EQ(TargetOf("Rusher"), StateMachine(first)) << "a group with a target ignores new entries";
    EXPECT_EQ(TargetOf("Sentry"), StateMachine(first));
    // Being tracked is separate from being attacked: the area records the second unit although no
    // group turns on it, which leaves it available to a later search.
    EXPECT_TRUE(Tracks("FrontArea", second));

    engine::SceneObject& penned = Player({12, 0, -6});
    EXPECT_TRUE(Tracks("PenArea", penned));
    EXPECT_EQ(TargetOf("Penned"), nullptr) << "a group behind a standing path blocker ignores entries";
    EXPECT_EQ(StateOf("Penned"), UnitStates::None);

    // Walk and Fight are only states until time passes. Half a second shows that the Rusher really
    // covers ground while the Sentry keeps its place.
    engine.RunSeconds(0.5);
    EXPECT_GT(engine::Vector3::Distance(Soldier("Rusher").transform().position(), rusherPost), 0.5f);
    EXPECT_LT(engine::Vector3::Distance(Soldier("Sentry").transform().position(), sentryPost), 1e-4f);
}

TEST_F(EnemyGroupsTest, GroundSoldiersWalkToTheirTargetFightItAndGoBackToTheirPosts) {
    // Kept in the same order as the names in the loops below: index 0 is the Rusher, index 1
    // Rusher2.
    const engine::Vector3 posts[] = {Soldier("Rusher").StartPoint(), Soldier("Rusher2").StartPoint()};
    engine::SceneObject& unit = Player({-2, 0, 1});
    engine.RunSeconds(2.5);
    EXPECT_EQ(StateOf("Rusher"), UnitStates::Fight) << "fighting on arrival";
    EXPECT_EQ(StateOf("Rusher2"), UnitStates::Fight);
    for (const char* rusher : {"Rusher", "Rusher2"}) {
        const engine::Vector3 at = Soldier(rusher).transform().position();
        EXPECT_LT(engine::Vector3::Distance(at, unit.transform().position()), 1.1f) << rusher << " stops at its range";
    }
    engine.RunSeconds(1);
    // Three soldiers strike at 10 a blow (the Sentry from its wall): the attack clips land the blows.
    const int lost = 100 - HealthOf(unit);
    // At least four blows must have landed in the time run so far, and a loss that is a multiple
    // of 10 means only whole blows were taken.
    EXPECT_GE(lost, 40);
    EXPECT_EQ(lost % 10, 0);

    Die(unit);
    EXPECT_EQ(StateOf("Rusher"), UnitStates::Walk);
    engine.RunSeconds(5);
    for (int i = 0; i < 2; ++i) {
        const char* rusher = i == 0 ? "Rusher" : "Rusher2";
        EXPECT_EQ(StateOf(rusher), UnitStates::Idle) << rusher << " idles at its post";
        const engine::Vector3 at = Soldier(rusher).transform().position();
        // Height is dropped from both points, so only the distance along the ground counts.
        EXPECT_LT(engine::Vector3::Distance({at.x, 0, at.z}, {posts[i].x, 0, posts[i].z}), 0.2f) << rusher;
    }
    EXPECT_EQ(HealthOf(unit), 100 - lost) << "no blow lands on the dead";
}

TEST_F(EnemyGroupsTest, AHitDrawsTheGroupOntoTheAttackerUnlessItKillsOrTheGroupIsBusyOrBlocked) {
    // The attacker stands outside every area: a group that answers starts its area tracking it.
    engine::SceneObject& attacker = Player({-14, 0, 14});
    engine::SceneObject& other = Player({14, 0, 14});
    struct Case {
        const char* soldier;
        const char* area;
        int damage;
        bool answers;
        UnitStates state;  // of the hit soldier afterwards
    };
    // The first two draw nothing, so the attacker is tracked by no area before the others answer.
    const std::vector<Case> cases{
        {.soldier = "Rusher2", .area = "FrontArea", .damage = 60, .answers = false, .state = UnitStates::Dead},
        {.soldier = "Penned", .area = "PenArea", .damage = 10, .answers = false, .state = UnitStates::None},
        {.soldier = "Keeper", .area = "FrontArea", .damage = 10, .answers = true, .state = UnitStates::Walk},
        // On its standing wall a passive group only holds its target.
        {.soldier = "Watcher", .area = "FrontArea", .damage = 10, .answers = true, .state = UnitStates::None},
        {.soldier = "Loner", .area = "BackArea", .damage = 10, .answers = true, .state = UnitStates::Walk},
    };
    // The cases share one stage and one attacker, so their order matters. FrontArea must still be
    // untracked when Rusher2 is checked, and it becomes tracked once the Keeper answers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soldier);
        Hit(c.soldier, attacker, c.damage);
        EnemiesGroup* group = GroupOf(c.soldier);
        if (c.answers) {
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->Target(), StateMachine(attacker));
            EXPECT_TRUE(Tracks(c.area, attacker));
        } else {
            // The hit may have killed the soldier and taken it out of its group, so no group is
            // accepted here. Penned survives its 10 damage, and its group must have stayed without
            // a target.
            if (group) {
                EXPECT_EQ(group->Target(), nullptr);
            }
            EXPECT_FALSE(Tracks(c.area, attacker));
        }
        EXPECT_EQ(StateOf(c.soldier), c.state);
    }
    EXPECT_EQ(TargetOf("Rusher"), nullptr) << "the killing hit on Rusher2 drew nothing from its group";

    Hit("Keeper", other, 10);
    EXPECT_EQ(TargetOf("Keeper"), StateMachine(attacker)) << "a group with a target ignores hits";
    // The Keeper's and the Watcher's groups both answered in this area, yet the attacker is listed
    // once. The count also shows that the ignored hit did not add the other unit.
    EXPECT_EQ(Area("FrontArea").Targets().size(), 1u) << "tracked once, though two of its groups turned on it";
}

TEST_F(EnemyGroupsTest, ALostTargetIsReplacedByTheNearestUnitInPlayFirstAddedOnATie) {
    // Both at distance 2 from the Loner, the later one on the other side; the nearest one goes out of play.
    engine::SceneObject& earlier = Player({2, 0, -8});
    engine::SceneObject& later = Player({-2, 0, -8});
    engine::SceneObject& nearest = Player({0, 0, -7});
    nearest.SetActive(false);
    // The inactive unit is still listed by the area, so it is the search that has to pass over it,
    // although at distance 1 it is the closest.
    ASSERT_EQ(Area("BackArea").Targets().size(), 3u);

    EnemiesGroup& loner = *GroupOf("Loner");
    // The Loner's group is passive and ignored the three entries, so the search is started by
    // hand. Two candidates remain, both at distance 2, and the one added first wins.
    controller->FindTargetForGroup(loner);
    EXPECT_EQ(loner.Target(), StateMachine(earlier)) << "an inactive unit is never chosen";
    // From here a death starts the search by itself: the later unit is the only one left in play,
    // and the member's own attack target has to follow the group's.
    Die(earlier);
    EXPECT_EQ(loner.Target(), StateMachine(later));
    EXPECT_EQ(AttackOf("Loner").Target(), later.GetComponent<BattleObject>());
    EXPECT_EQ(StateOf("Loner"), UnitStates::Walk);

    engine.RunSeconds(0.5);
    Die(later);
    EXPECT_EQ(loner.Target(), nullptr) << "nobody left in play: it gives up";
    EXPECT_EQ(AttackOf("Loner").Target(), nullptr);
    EXPECT_EQ(StateOf("Loner"), UnitStates::Walk) << "back to its post";
    engine.RunSeconds(4);
    EXPECT_EQ(StateOf("Loner"), UnitStates::Idle);
    const engine::Vector3 at = Soldier("Loner").transform().position();
    EXPECT_LT(engine::Vector3::Distance({at.x, 0, at.z}, {0, 0, -8}), 0.2f);
}

TEST_F(EnemyGroupsTest, AnUpperGroupFightsInPlaceUntilItsWallFallsThenWalks) {
    engine::SceneObject& first = Player({-2, 0, 7});
    ASSERT_EQ(StateOf("Sentry"), UnitStates::Fight);
    // Called directly, so the blow lands at once without waiting for an attack clip, and exactly
    // one blow's 10 comes off.
    AttackOf("Sentry").Attack();
    EXPECT_EQ(HealthOf(first), 90) << "the controller applies the blow";

    // A killing blow retargets the group inside the blow; the member fights on and its next blow lands.
    engine::SceneObject& second = Player({2, 0, 7});
    // Leaves exactly one blow's worth of health, so the next Attack() kills.
    first.GetComponent<UnitHealth>()->Set(nullptr, 10);
    using Dead = decltype(UnitHealth::OnDead)::HandlerType;
    // Marks the unit dead from within its OnDead signal. The state change, and the group's turn to
    // a new target, therefore happen while the Sentry's Attack() is still running.
    struct PlayerSide {
        void Died(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) {
            static_cast<UnitHealth*>(sender)->GetComponent<UnitStateMachine>()->Set(UnitStates::Dead);
        }
    } playerSide;
    first.GetComponent<UnitHealth>()->OnDead.Subscribe(Dead::Of<&PlayerSide::Died>(&playerSide));
    AttackOf("Sentry").Attack();
    EXPECT_EQ(StateMachine(first)->Current(), UnitStates::Dead);
    EXPECT_EQ(TargetOf("Sentry"), StateMachine(second));
    EXPECT_EQ(StateOf("Sentry"), UnitStates::Fight);
    // Shows that the Sentry still works after the nested change of target: this blow reaches the
    // second unit, taking it from 100 to 90.
    AttackOf("Sentry").Attack();
    EXPECT_EQ(HealthOf(second), 90);

    // The wall falls under the Sentry; its next target makes it walk.
    CastleDurability& wall = *Child("Castle/Wall").GetComponent<CastleDurability>();
    wall.Reduce();
    wall.Reduce();
    // The group is busy with the second unit, so this entry alone changes nothing. When the second
    // dies, the third is the only unit left in play.
    engine::SceneObject& third = Player({-6, 0, 2});
    Die(second);
    EXPECT_EQ(TargetOf("Sentry"), StateMachine(third));
    EXPECT_EQ(StateOf("Sentry"), UnitStates::Walk);
    Die(third);
    EXPECT_EQ(StateOf("Sentry"), UnitStates::Idle) << "an upper group gives up where it stands";
}

// The wall stands throughout. The Sentry's group attacks on entry, but the Watcher's is passive
// and needs the hit to gain a target; both must end Idle rather than walk.
TEST_F(EnemyGroupsTest, AnUpperGroupOnItsWallGivesUpWhereItStands) {
    engine::SceneObject& unit = Player({-2, 0, 7});
    Hit("Watcher", unit, 10);
    ASSERT_EQ(StateOf("Sentry"), UnitStates::Fight);
    Die(unit);
    EXPECT_EQ(StateOf("Sentry"), UnitStates::Idle);
    EXPECT_EQ(StateOf("Watcher"), UnitStates::Idle);
    EXPECT_EQ(TargetOf("Watcher"), nullptr);
}

TEST_F(EnemyGroupsTest, TheDeadAreHiddenAfterTwoSecondsUnlessTheControllerStopsFirst) {
    engine::SceneObject& unit = Player({-14, 0, 14});
    Hit("Keeper", unit, 60);
    Hit("Stray", unit, 60);
    EXPECT_EQ(StateOf("Keeper"), UnitStates::Dead);
    EXPECT_EQ(StateOf("Stray"), UnitStates::Dead) << "every soldier of the stage is heard, grouped or not";
    EXPECT_EQ(GroupOf("Keeper"), nullptr) << "its emptied group is dropped";
    // The stage starts with six groups. The Keeper was the only member of its own and the Stray
    // had none, so two deaths remove one group.
    EXPECT_EQ(controller->Groups().size(), 5u);
    // 1.9 seconds and then 2.1 bracket the two-second delay from both sides.
    engine.RunSeconds(1.9);
    EXPECT_TRUE(Child("Units/Keeper").IsActiveSelf());
    engine.RunSeconds(0.2);
    EXPECT_FALSE(Child("Units/Keeper").IsActiveSelf());
    EXPECT_FALSE(Child("Units/Stray").IsActiveSelf());
    EXPECT_EQ(Child("Units/Keeper").GetComponent<UnitStateMachine>()->Current(), UnitStates::Hide);

    Hit("Loner", unit, 60);
    engine.RunSeconds(1);
    // One second into the delay. The two seconds run afterwards reach well past the moment when
    // the Loner would have been hidden.
    controller->sceneObject().SetActive(false);
    engine.RunSeconds(2);
    EXPECT_TRUE(Child("Units/Loner").IsActiveSelf()) << "the hide is cancelled with the controller";
    EXPECT_EQ(StateOf("Loner"), UnitStates::Dead);
}

TEST_F(EnemyGroupsTest, DisablingTheControllerLetsGoOfEverything) {
    engine::SceneObject& unit = Player({-2, 0, 7});
    ASSERT_EQ(StateOf("Sentry"), UnitStates::Fight);
    ASSERT_EQ(StateOf("Rusher"), UnitStates::Walk);
    controller->sceneObject().SetActive(false);

    EXPECT_TRUE(controller->Groups().empty());
    for (const char* soldier : {"Rusher", "Rusher2", "Sentry", "Keeper", "Watcher", "Loner", "Penned"}) {
        SCOPED_TRACE(soldier);
        EXPECT_EQ(StateOf(soldier), UnitStates::None) << "members are let go";
    }
    // The target is set by hand so that the Sentry has something to strike. The unchanged health
    // then shows that nobody applies the blow, not that there was nothing to hit.
    AttackOf("Sentry").SetTarget(unit.GetComponent<BattleObject>());
    AttackOf("Sentry").Attack();
    EXPECT_EQ(HealthOf(unit), 100) << "no blow is applied any more";
    // The same damage kills a Keeper while the controller is enabled; here its state has to stay
    // as it was.
    Hit("Keeper", unit, 60);
    EXPECT_EQ(StateOf("Keeper"), UnitStates::None) << "no death is heard any more";
    Player({0, 0, 2});
    // Longer than the two-second hide delay, so the last check also covers a hide that might still
    // have been pending for the Keeper.
    engine.RunSeconds(3);
    EXPECT_EQ(StateOf("Rusher"), UnitStates::None) << "no entry nor arrival is heard any more";
    EXPECT_TRUE(Child("Units/Keeper").IsActiveSelf());
}

// Each block fails if nothing is thrown, and an exception of another type escapes the catch and
// fails the test as well.
TEST_F(EnemyGroupsTest, GroupMisuseIsReported) {
    EnemiesGroup& loner = *GroupOf("Loner");
    try {
        // The Keeper is a real soldier but belongs to FrontArea's group, so the error is about
        // membership, and its text must name the soldier.
        loner.RemoveEnemy(&Soldier("Keeper"));
        ADD_FAILURE() << "no error";
    } catch (const engine::OperationCancelledError& e) {
        EXPECT_STREQ(e.what(), "Group do not contains enemy 'Keeper'!");
    }
    try {
        loner.AddEnemy(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "enemy");
    }
    try {
        // Only one argument is null in each of the two constructor calls, so the reported
        // parameter name shows which check fired.
        EnemiesGroup stray(EnemyGroupTypes::GroundPassive, &Area("BackArea"), nullptr);
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "enemyUnitsController");
    }
    try {
        EnemiesGroup stray(EnemyGroupTypes::GroundPassive, nullptr, controller);
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "area");
    }
}

}  // namespace
}  // namespace Project_Karvold::testing
