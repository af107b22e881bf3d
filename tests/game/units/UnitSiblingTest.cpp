/*
 * Destroys one component of a walking unit and checks that the unit then reports that component as
 * missing. Each case names the component to remove and an action that needs it. The test first
 * proves that the unit walks without logging anything, removes the component, performs the action
 * and runs a few more frames. A complaint may come as an exception from the action or as a log
 * line from a frame, so both are gathered into one list, which must name the removed type and
 * nothing else.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/units/UnitAttack.h"
#include "game/units/UnitMovement.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/animation/ClipPlayer.h"
#include "platform/engine/navigation/NavAgent.h"
#include "tests/support/CaseNames.h"
#include "tests/support/GameContentFixture.h"

namespace Project_Karvold::testing {
namespace {

struct SiblingCase {
    const char* name;
    KARVOLD_CASE_PRINTS_NAME(SiblingCase)
    // The sibling destroyed on its own while the unit walks.
    engine::Component* (*sibling)(engine::SceneObject& unit);
    // What the unit is asked to do next.
    void (*use)(engine::SceneObject& unit);
};

class UnitSibling : public GameContentFixture, public ::testing::WithParamInterface<SiblingCase> {
protected:
    void SetUp() override {
        GameContentFixture::SetUp();
        // Takes lines of every level, so that an unexpected warning counts as well. The sink
        // captures the fixture, which is why TearDown has to remove it before the fixture is gone.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
        engine.SetTargetFrameRate(50);
        Spawn("Prefabs/Stages/Stage1", {0, 0, 0});
        engine.RunFrame();
    }
    void TearDown() override {
        engine::Log::SetSink({});
        GameContentFixture::TearDown();
    }

    std::vector<std::string> logged;
};

// Gives each component type a plain function with one common signature that a case can store. It
// returns null once the component is gone, which the test relies on after the destruction.
template <class T>
engine::Component* Of(engine::SceneObject& unit) {
    return unit.GetComponent<T>();
}

UnitStateMachine& State(engine::SceneObject& unit) {
    return *unit.GetComponent<UnitStateMachine>();
}

TEST_P(UnitSibling, DestroyedAloneIsAMissingComponentNeverADanglingOne) {
    const SiblingCase& c = GetParam();
    engine::SceneObject& unit = Spawn("Resources/Prefabs/Units/Battle/Swordsman", {0, 0, -10});
    State(unit).Set(UnitStates::Idle);
    unit.GetComponent<UnitMovement>()->SetDestination(engine::Vector3{8, 0, -4});
    State(unit).Set(UnitStates::Walk);
    engine.RunFrames(5);
    // Silence up to here ties every later line to the destruction. The front of the list is read
    // only when the assertion fails, so an empty list is no problem.
    ASSERT_TRUE(logged.empty()) << logged.front();

    engine::Component* sibling = c.sibling(unit);
    // The name is copied before the destruction, since the pointer must not be used after it.
    const std::string type = sibling->TypeName();
    engine.world().Destroy(sibling);
    // The destruction takes effect by the end of this frame; only then does the lookup have to
    // return null.
    engine.RunFrame();
    ASSERT_EQ(c.sibling(unit), nullptr);

    std::vector<std::string> missing;
    try {
        c.use(unit);
    } catch (const engine::MissingComponentError& e) {
        missing.push_back(e.TypeName());
        // The message must name the object too, so that a reader of the log can tell which unit
        // lacks the component.
        EXPECT_NE(std::string(e.what()).find("'Swordsman(Clone)'"), std::string::npos) << e.what();
    }
    engine.RunFrames(5);
    // Covers steps that fail within a frame, where the error reaches the log and not the caller.
    // Each line has to be the message for the removed type, so an unrelated error fails the test.
    for (const std::string& line : logged) {
        EXPECT_NE(line.find("' has no '" + type + "' component."), std::string::npos) << line;
        missing.push_back(type);
    }
    EXPECT_FALSE(missing.empty()) << "the unit needed its " << type;
    for (const std::string& name : missing)
        EXPECT_EQ(name, type);
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnitSibling,
    ::testing::Values(SiblingCase{"Agent", &Of<engine::NavAgent>,
                                  [](engine::SceneObject& unit) {
                                      (void)unit.GetComponent<UnitMovement>()->IsComplete({8, 0, -4});
                                  }},
                      SiblingCase{"ClipPlayer", &Of<engine::ClipPlayer>,
                                  [](engine::SceneObject& unit) { State(unit).Set(UnitStates::Idle); }},
                      SiblingCase{"Attack", &Of<UnitAttack>,
                                  [](engine::SceneObject& unit) { State(unit).Set(UnitStates::Fight); }},
                      SiblingCase{"StateMachine", &Of<UnitStateMachine>,
                                  [](engine::SceneObject& unit) {
                                      // Switching the unit off and on sends its remaining
                                      // components through deactivation and activation without
                                      // their state machine.
                                      unit.SetActive(false);
                                      unit.SetActive(true);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Project_Karvold::testing
