#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/units/UnitMovement.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/navigation/NavAgent.h"
#include "tests/support/GameContentFixture.h"

namespace Project_Karvold::testing {
namespace {

using TorvaneInt::EventSystem::EventArgs;

struct Arrivals {
    void Heard(engine::Object*, const EventArgs*) { ++count; }
    int count = 0;
};

// Moves its unit a little along x in every fixed step, the way a walking target does.
class Drifter : public engine::Component {
public:
    Drifter() { TakePart(engine::phases::kFixedStep); }
    void OnFixedStep(const engine::Frame& /*frame*/) override {
        auto* agent = GetComponent<engine::NavAgent>();
        agent->Warp(transform().position() + engine::Vector3{0.05f, 0, 0});
    }
};

class UnitMovementTest : public GameContentFixture {
protected:
    void SetUp() override {
        GameContentFixture::SetUp();
        engine.SetTargetFrameRate(50);  // one fixed step a frame
        stage = &Spawn("Prefabs/Stages/Stage1", {0, 0, 0});
        engine.RunFrame();
    }
    engine::SceneObject& Unit(const char* path, engine::Vector3 at) {
        engine::SceneObject& unit = Spawn(path, at);
        unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Idle);
        engine.RunFrame();
        return unit;
    }
    UnitMovement& MovementOf(engine::SceneObject& unit) { return *unit.GetComponent<UnitMovement>(); }
    BattleObject* Part(const char* path) {
        return stage->transform().Find(path)->sceneObject().GetComponent<BattleObject>();
    }

    engine::SceneObject* stage = nullptr;
    Arrivals arrivals;
};

TEST_F(UnitMovementTest, WalksToAPointAndReportsArrivalOnce) {
    engine::SceneObject& unit = Unit("Resources/Prefabs/Units/Battle/Swordsman", {0, 0, -10});
    UnitMovement& movement = MovementOf(unit);
    movement.OnPosition.Subscribe(decltype(movement.OnPosition)::HandlerType::Of<&Arrivals::Heard>(&arrivals));

    movement.SetDestination(engine::Vector3{8, 0, -4});
    engine.RunSeconds(1);
    const engine::Vector3 at = unit.transform().position();
    EXPECT_LT(engine::Vector3::Distance({at.x, 0, at.z}, {0, 0, -10}), 0.01f)
        << "setting a destination does not start walking";

    unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Walk);
    engine.RunSeconds(8);
    EXPECT_EQ(arrivals.count, 1);
    EXPECT_TRUE(movement.IsComplete({8, 0, -4}));
    EXPECT_TRUE(unit.GetComponent<engine::NavAgent>()->isStopped());

    movement.SetDestination(engine::Vector3{-8, 0, -4});
    unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Walk);
    engine.RunSeconds(1);
    EXPECT_EQ(arrivals.count, 1) << "still Walk: the state did not change, so the stopped agent stays put";
    unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Idle);
    unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Walk);
    engine.RunSeconds(8);
    EXPECT_EQ(arrivals.count, 2) << "reported again only after a new destination";
}

TEST_F(UnitMovementTest, FollowsAMovingUnitRefreshingEveryThirdStep) {
    engine::SceneObject& unit = Unit("Resources/Prefabs/Units/Battle/Swordsman", {0, 0, -10});
    engine::SceneObject& foe = Unit("Prefabs/Enemies/Soldier", {-6, 0, 0});
    foe.AddComponent<Drifter>();
    UnitMovement& movement = MovementOf(unit);
    movement.OnPosition.Subscribe(decltype(movement.OnPosition)::HandlerType::Of<&Arrivals::Heard>(&arrivals));

    movement.SetDestination(foe.GetComponent<BattleObject>());
    EXPECT_FLOAT_EQ(unit.GetComponent<engine::NavAgent>()->stoppingDistance(), 1.2f)
        << "a unit target is approached to the attack range";
    unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Walk);

    std::vector<int> refreshedAt;
    std::optional<engine::Vector3> last = movement.Destination();
    for (int step = 1; step <= 9; ++step) {
        engine.RunFrame();
        if (movement.Destination() != last)
            refreshedAt.push_back(step);
        last = movement.Destination();
    }
    EXPECT_EQ(refreshedAt, (std::vector<int>{3, 6, 9}));

    foe.GetComponent<Drifter>()->SetEnabled(false);
    engine.RunSeconds(10);
    EXPECT_EQ(arrivals.count, 1);
    EXPECT_LE(engine::Vector3::Distance(unit.transform().position(), foe.transform().position()), 1.2f + 0.35f)
        << "arrival is measured against the target's current position";
}

TEST_F(UnitMovementTest, StateChangesStopAndErrorsLeaveItAsItWas) {
    engine::SceneObject& unit = Unit("Resources/Prefabs/Units/Battle/Swordsman", {0, 0, -10});
    UnitMovement& movement = MovementOf(unit);
    UnitStateMachine& state = *unit.GetComponent<UnitStateMachine>();
    try {
        state.Set(UnitStates::Walk);
        FAIL() << "walking without a destination must fail";
    } catch (const engine::OperationCancelledError& e) {
        EXPECT_STREQ(e.what(), "Call 'SetDestination' method before change unit state!");
    }

    state.Set(UnitStates::Idle);
    EXPECT_THROW(movement.SetDestination(nullptr, 1.0f), engine::ArgumentNullError);
    Part("Castle/Gate")->sceneObject().SetActive(false);
    EXPECT_THROW(movement.SetDestination(Part("Castle/Gate")), engine::NotSupportedError);
    Part("Castle/Gate")->sceneObject().SetActive(true);
    EXPECT_FALSE(movement.Destination().has_value());

    movement.SetDestination(Part("Castle/Gate"));
    EXPECT_FLOAT_EQ(unit.GetComponent<engine::NavAgent>()->stoppingDistance(), 0.1f)
        << "a castle part is approached to the default distance";
    state.Set(UnitStates::Walk);
    engine.RunSeconds(0.5);
    unit.SetActive(false);
    EXPECT_FALSE(movement.Destination().has_value());
    unit.SetActive(true);
    state.Set(UnitStates::Idle);
    EXPECT_THROW(state.Set(UnitStates::Walk), engine::OperationCancelledError)
        << "deactivation forgets the destination";

    movement.SetEnabled(false);
    try {
        movement.SetDestination(engine::Vector3{1, 0, 1});
        FAIL() << "a disabled movement refuses destinations";
    } catch (const engine::OperationCancelledError& e) {
        EXPECT_STREQ(e.what(),
                     "Unit Movement component 'Swordsman(Clone)' is disabled, but you trying to set distination to "
                     "it!");
    }
}

TEST_F(UnitMovementTest, ReachNeedsACompletePathAndAnInactiveBlocker) {
    engine::SceneObject& unit = Unit("Resources/Prefabs/Units/Battle/Swordsman", {0, 0, -10});
    UnitMovement& movement = MovementOf(unit);
    EXPECT_TRUE(movement.WithinReach(engine::Vector3{0, 0, 18})) << "the keep's place can be walked to";
    EXPECT_FALSE(movement.WithinReach(Part("Castle/Keep"))) << "but the gate still stands before it";
    Part("Castle/Gate")->sceneObject().SetActive(false);
    EXPECT_TRUE(movement.WithinReach(Part("Castle/Keep")));
    EXPECT_FALSE(movement.WithinReach(engine::Vector3{300, 0, 300})) << "off the mesh";
}

TEST_F(UnitMovementTest, IsCompleteAnswersBeforeTheUnitWasEverEnabled) {
    engine::SceneObject* swordsman = content().FindTemplate("Resources/Prefabs/Units/Battle/Swordsman");
    ASSERT_NE(swordsman, nullptr);
    const UnitMovement& never = *swordsman->GetComponent<UnitMovement>();
    const engine::Vector3 at = swordsman->transform().position();
    EXPECT_TRUE(never.IsComplete(at)) << "a template is never enabled, yet it has its agent";
    EXPECT_FALSE(never.IsComplete(at + engine::Vector3{1, 0, 0}));

    engine::SceneObject& bare = engine.world().CreateSceneObject("bare");
    bare.SetActive(false);
    const UnitMovement& alone = bare.AddComponent<UnitMovement>();
    try {
        (void)alone.IsComplete(at);
        FAIL() << "a movement without an agent cannot answer";
    } catch (const engine::MissingComponentError& e) {
        EXPECT_EQ(e.TypeName(), "NavAgent");
        EXPECT_STREQ(e.what(), "The object 'bare' has no 'NavAgent' component.");
    }
}

}  // namespace
}  // namespace Project_Karvold::testing
