/*
 * Plays the same skirmish twice in fresh fixtures and compares the recorded unit positions sample
 * by sample. It guards against anything that differs between runs, such as state left over from
 * the first one or an unstable update order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/units/UnitMovement.h"
#include "game/units/UnitStateMachine.h"
#include "tests/support/GameContentFixture.h"

namespace Project_Karvold::testing {
namespace {

// One short skirmish on the test stage: three swordsmen cross the field to the guards, on the virtual clock.
class Skirmish : public GameContentFixture {
public:
    // The test base class declares this as pure virtual; an empty body lets the test below create
    // the fixture itself.
    void TestBody() override {}

    std::vector<engine::Vector3> Run() {
        // An object made by hand gets no setup or teardown from the test framework, so Run calls
        // both around its work.
        SetUp();
        engine::SceneObject& stage = Spawn("Prefabs/Stages/Stage1", {0, 0, 0});
        engine.RunFrame();
        std::vector<engine::SceneObject*> units;
        // The units start at x -2, 0 and 2.
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& unit = Spawn("Resources/Prefabs/Units/Battle/Swordsman", {-2.0f + 2.0f * i, 0, -12});
            unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Idle);
            units.push_back(&unit);
        }
        engine.RunFrame();
        auto* guard = stage.transform().Find("Units/Guard")->sceneObject().GetComponent<BattleObject>();
        for (engine::SceneObject* unit : units) {
            unit->GetComponent<UnitMovement>()->SetDestination(guard);
            unit->GetComponent<UnitStateMachine>()->Set(UnitStates::Walk);
        }
        std::vector<engine::Vector3> trace;
        // 240 frames with three units give 720 samples, ordered by frame and then by unit.
        for (int frame = 0; frame < 240; ++frame) {
            engine.RunFrame();
            for (engine::SceneObject* unit : units)
                trace.push_back(unit->transform().position());
        }
        TearDown();
        return trace;
    }
};

TEST(UnitDeterminism, TheSameContentGivesTheSameBattleFrameForFrame) {
    const std::vector<engine::Vector3> first = Skirmish().Run();
    const std::vector<engine::Vector3> second = Skirmish().Run();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first.front(), first.back()) << "the units walked";
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "at sample " << i;
}

}  // namespace
}  // namespace Project_Karvold::testing
