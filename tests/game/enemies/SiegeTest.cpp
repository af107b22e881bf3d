/*
 * Plays the Siege stage in a running engine and checks how areas, castle parts and soldiers act on
 * each other. The base fixture spawns the stage and runs a frame before each test, so lookups by
 * path find objects that are already set up. Commands such as walking or reducing the gate go in
 * through components, then the engine runs for some seconds, and the results are read back from
 * positions, path status and recorded events. Expected list orders matter, because the tests pick
 * areas and soldiers by index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/StageRegistry.h"
#include "game/enemies/AgressionArea.h"
#include "game/enemies/CastleDurability.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/StageAgressionAreas.h"
#include "game/units/UnitMovement.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/navigation/NavAgent.h"
#include "tests/game/enemies/SiegeFixture.h"

namespace Project_Karvold::testing {
namespace {

// Keeps the units in the order the events arrive, without dropping duplicates, so a unit reported
// twice shows up as a second entry.
struct Hearing {
    void Added(engine::Object*, UnitStateMachine* unit) { added.push_back(unit); }
    void Removed(engine::Object*, UnitStateMachine* unit) { removed.push_back(unit); }
    std::vector<UnitStateMachine*> added;
    std::vector<UnitStateMachine*> removed;
};

class SiegeTest : public SiegeFixture {
protected:
    // The path is worked out anew on each call, so the same question asked before and after the
    // gate changes shows the state of the navigation mesh at that moment.
    engine::PathStatus PathStatus(engine::SceneObject& unit, engine::Vector3 to) {
        engine::NavPath path;
        unit.GetComponent<engine::NavAgent>()->CalculatePath(to, path);
        return path.status;
    }
    // Passing through Idle makes the following Walk a real change even if the unit is still
    // walking from an earlier call; the state machine announces nothing when the state stays the
    // same. The destination is set before Walk, so it is already in place when that change is
    // announced.
    void WalkTo(engine::SceneObject& unit, engine::Vector3 to) {
        unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Idle);
        unit.GetComponent<UnitMovement>()->SetDestination(to);
        unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Walk);
    }
    // True needs both the agent and the movement component enabled, so a false result does not
    // tell which of them is off.
    static bool NavigationEnabled(engine::SceneObject& soldier) {
        return soldier.GetComponent<engine::NavAgent>()->IsEnabled() &&
               soldier.GetComponent<UnitMovement>()->IsEnabled();
    }

    Hearing hearing;
};

TEST_F(SiegeTest, TheStageListsItsAreasPartsAndSoldiers) {
    auto& areas = *stage->GetComponent<StageAgressionAreas>();
    const std::vector<AgressionArea*> all = areas.GetAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "GateArea");
    EXPECT_EQ(all[1]->name(), "YardArea");
    EXPECT_EQ(areas.Get("YardArea"), all[1]);
    EXPECT_EQ(areas.Get("yardarea"), nullptr) << "names are compared exactly";

    std::vector<std::string> parts;
    for (engine::SceneObject* part : stage->GetComponent<StageCastle>()->GetAll())
        parts.push_back(part->name());
    // Comparing whole vectors checks the order and the absence of further parts, as well as the
    // names.
    EXPECT_EQ(parts, (std::vector<std::string>{"Gate", "Tower", "Palisade"}));

    const std::vector<Enemy*> soldiers = stage->GetComponent<StageUnits>()->GetAll<Enemy>();
    ASSERT_EQ(soldiers.size(), 5u);
    EXPECT_EQ(soldiers[0]->CastleObject(), &Get<CastleDurability>("Castle/Gate"));
    EXPECT_FALSE(soldiers[0]->IsOnTheGround());
    EXPECT_EQ(soldiers[1]->Area(), all[0]);
    EXPECT_TRUE(soldiers[1]->IsArgressive());
    EXPECT_EQ(soldiers[2]->Area(), all[1]);
    EXPECT_FALSE(soldiers[2]->IsArgressive());
    for (Enemy* ground : {soldiers[1], soldiers[2]}) {
        EXPECT_EQ(ground->CastleObject(), nullptr);
        EXPECT_TRUE(ground->IsOnTheGround()) << "the defaults";
        EXPECT_TRUE(ground->IncludeInProgress());
    }
    for (Enemy* archer : {soldiers[3], soldiers[4]}) {
        EXPECT_EQ(archer->CastleObject(), &Get<CastleDurability>("Castle/Gate")) << archer->name();
        EXPECT_FALSE(archer->IsOnTheGround()) << archer->name();
    }
}

TEST_F(SiegeTest, AUnitWalkingThroughAnAreaIsTrackedOnceWhileInside) {
    AgressionArea& area = Get<AgressionArea>("Areas/GateArea");
    // Subscribing before the unit is spawned means its very first entry is recorded; the check on
    // the empty target list below covers what happened before.
    area.OnAddTarget.Subscribe(decltype(area.OnAddTarget)::HandlerType::Of<&Hearing::Added>(&hearing));
    area.OnRemoveTarget.Subscribe(decltype(area.OnRemoveTarget)::HandlerType::Of<&Hearing::Removed>(&hearing));
    EXPECT_TRUE(area.Targets().empty()) << "the soldier standing in it from the start is of its own side";

    // The unit starts outside the area at z -6, walks in to z 5 and later returns to the same
    // point, so one trip gives one entry and one exit.
    engine::SceneObject& unit = Unit(kSwordsman, {-3, 0, -6});
    UnitStateMachine* state = unit.GetComponent<UnitStateMachine>();
    WalkTo(unit, {-3, 0, 5});
    engine.RunSeconds(5);
    EXPECT_EQ(hearing.added, (std::vector<UnitStateMachine*>{state}));
    ASSERT_EQ(area.Targets().size(), 1u);
    EXPECT_EQ(area.Targets()[0].Get(), state);
    EXPECT_TRUE(hearing.removed.empty()) << "standing inside keeps it tracked";

    WalkTo(unit, {-3, 0, -6});
    engine.RunSeconds(5);
    EXPECT_EQ(hearing.removed, (std::vector<UnitStateMachine*>{state}));
    EXPECT_TRUE(area.Targets().empty());
    EXPECT_EQ(hearing.added.size(), 1u);
}

TEST_F(SiegeTest, TheGateFallingFreesTheSoldierOnItAndOpensTheYard) {
    engine::SceneObject& wallGuard = Child("Units/WallGuard");
    engine::SceneObject& gateGuard = Child("Units/GateGuard");
    CastleDurability& gate = Get<CastleDurability>("Castle/Gate");
    engine::SceneObject& attacker = Unit(kSwordsman, {0, 0, 0});
    const engine::Vector3 yard{0, 0, 16};
    EXPECT_EQ(PathStatus(attacker, yard), engine::PathStatus::Partial);
    EXPECT_FALSE(NavigationEnabled(wallGuard));
    EXPECT_TRUE(NavigationEnabled(gateGuard));
    // Taken before the gate is touched, this height is the reference for both soldiers at the end.
    const float ground = gateGuard.transform().position().y;

    // The first two reductions leave the wall guard at 2 and then 1, still without navigation and
    // with the yard cut off. The third one, after the loop, brings the gate down.
    const std::vector<float> heights{2, 1};
    for (float height : heights) {
        gate.Reduce();
        engine.RunSeconds(0.5);
        EXPECT_FLOAT_EQ(wallGuard.transform().position().y, height) << "it sinks with its part";
        EXPECT_FLOAT_EQ(wallGuard.GetComponent<Enemy>()->StartPoint().y, height);
        EXPECT_FALSE(NavigationEnabled(wallGuard));
        EXPECT_EQ(PathStatus(attacker, yard), engine::PathStatus::Partial);
    }

    // No frame runs between this call and the height check of 0, so deactivating the parts,
    // opening the path and enabling the guard's navigation all have to happen inside Reduce. The
    // half second afterwards lets the guard settle from 0 to the height of the mesh.
    gate.Reduce();
    EXPECT_FALSE(Child("Castle/Gate").IsActiveSelf());
    EXPECT_FALSE(Child("Castle/Tower").IsActiveSelf()) << "the tower goes with the gate";
    EXPECT_FALSE(Child("Scenery/Portcullis").IsActiveSelf());
    EXPECT_TRUE(Child("Castle/Palisade").IsActiveSelf());
    EXPECT_EQ(PathStatus(attacker, yard), engine::PathStatus::Complete);
    EXPECT_TRUE(NavigationEnabled(wallGuard));
    EXPECT_FLOAT_EQ(wallGuard.transform().position().y, 0);
    engine.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(wallGuard.transform().position().y, ground) << "it stands on the mesh as the others do";
    EXPECT_FLOAT_EQ(gateGuard.transform().position().y, ground) << "a soldier on the ground never moves down";
    wallGuard.SetActive(false);
    wallGuard.SetActive(true);
    EXPECT_TRUE(NavigationEnabled(wallGuard)) << "freed for good, also when activated again";

    WalkTo(wallGuard, yard);
    engine.RunSeconds(6);
    // The height is dropped because the yard point has y 0 while a standing soldier may be
    // slightly off it; the distance should measure the ground plane alone.
    const engine::Vector3 at = wallGuard.transform().position();
    EXPECT_LT(engine::Vector3::Distance({at.x, 0, at.z}, yard), 0.2f)
        << "the freed soldier walks through the open gate";
}

}  // namespace
}  // namespace Project_Karvold::testing
