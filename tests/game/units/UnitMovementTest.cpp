/*
 * Spawns units on the first stage, walks them with the state machine and checks where and how
 * often UnitMovement reports arrival. A typical test gives the movement a destination, sets the
 * state to Walk, runs the virtual clock and then reads a counter or a recorded distance that an
 * OnPosition handler filled in. The order matters: the destination comes first, because entering
 * Walk without one throws. At 50 frames a second with one fixed step a frame, a call to RunFrame
 * is exactly one movement step, which lets the tests count steps. Later tests cover refused
 * destinations, reachability and units that were never enabled.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/data/MarkerComponents.h"
#include "game/units/UnitMovement.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/navigation/NavAgent.h"
#include "platform/engine/navigation/NavBlocker.h"
#include "platform/engine/physics/BoxVolume.h"
#include "tests/support/GameContentFixture.h"

namespace Project_Karvold::testing {
namespace {

using TorvaneInt::EventSystem::EventArgs;

struct Arrivals {
    void Heard(engine::Object*, const EventArgs*) { ++count; }
    int count = 0;
};

// What makes an object a castle part to the units, whatever else the part does.
class CastlePart : public CastleComponent {};

// Where a unit stood, as far from a part as it was, when it reported its arrival.
struct ArrivalAtPart {
    // Measures inside the event, so the distance belongs to the very step that reported arrival
    // and not to some later frame. The unchecked cast holds because the tests subscribe this
    // handler only to the OnPosition of a UnitMovement.
    void Heard(engine::Object* sender, const EventArgs*) {
        const engine::Vector3 at = static_cast<UnitMovement*>(sender)->transform().position();
        distance = engine::Vector3::Distance(at, *part->ClosestPoint(at));
    }
    // Must be set before the first event, since the handler dereferences it.
    const engine::Volume* part = nullptr;
    // A real distance is never negative, so -1 means that no arrival has been reported yet.
    float distance = -1;
};

// Moves its unit a little along x in every fixed step, the way a walking target does.
class Drifter : public engine::Component {
public:
    // Signs up for the fixed step, the phase that OnFixedStep belongs to.
    Drifter() { TakePart(engine::phases::kFixedStep); }
    void OnFixedStep(const engine::Frame& /*frame*/) override {
        auto* agent = GetComponent<engine::NavAgent>();
        // Moves through the agent, not the transform, so that navigation knows the new place too.
        // At 50 steps a second, 0.05 a step makes 2.5 units a second.
        agent->Warp(transform().position() + engine::Vector3{0.05f, 0, 0});
    }
};

// Gives each test a stage and short ways to spawn a unit, put up a castle part and look up the
// stage's own parts. Spawning a unit or a barricade also runs one frame, so the clock has already
// moved on when a test takes over.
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
        // Starting from Idle makes a later Set to Walk a real change of state; setting the state a
        // unit already has does not start its agent.
        unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Idle);
        engine.RunFrame();
        return unit;
    }
    UnitMovement& MovementOf(engine::SceneObject& unit) { return *unit.GetComponent<UnitMovement>(); }
    // A castle part of 4 x 3 x 1 standing across the way at (0, 0, -4): its front face at z = -4.5, its ends at
    // x = -2 and 2. Without a blocker the ground is not carved around it, and a unit can walk up to its face.
    engine::BoxVolume& Barricade(bool carved) {
        engine::SceneObject& part = engine.world().CreateSceneObject("Barricade");
        part.transform().SetPosition({0, 0, -4});
        part.AddComponent<BattleObject>();
        part.AddComponent<CastlePart>();
        auto& box = part.AddComponent<engine::BoxVolume>();
        box.SetSize({4, 3, 1});
        // The centre is raised by half the height, so the box spans y from 0 to 3 and stands on
        // the ground.
        box.SetCenter({0, 1.5f, 0});
        if (carved) {
            auto& blocker = part.AddComponent<engine::NavBlocker>();
            // The same size and centre as the box, so the hole in the ground lies around the
            // volume that distances are measured to.
            blocker.SetSize({4, 3, 1});
            blocker.SetCenter({0, 1.5f, 0});
        }
        engine.RunFrame();
        return box;
    }
    static float DistanceToPart(engine::Vector3 point, const engine::Volume& part) {
        return engine::Vector3::Distance(point, *part.ClosestPoint(point));
    }
    // The path is relative to the stage's root, such as "Castle/Gate". The result of the search is
    // dereferenced unchecked, so the path has to exist in the stage.
    BattleObject* Part(const char* path) {
        return stage->transform().Find(path)->sceneObject().GetComponent<BattleObject>();
    }

    engine::SceneObject* stage = nullptr;
    Arrivals arrivals;
};

TEST_F(UnitMovementTest, WalksToAPointAndReportsArrivalOnce) {
    engine::SceneObject& unit = Unit("Resources/Prefabs/Units/Battle/Swordsman", {0, 0, -10});
    UnitMovement& movement = MovementOf(unit);
    // The handler is bound to the address of the fixture's counter, so events raised during later
    // frames show up in arrivals.count.
    movement.OnPosition.Subscribe(decltype(movement.OnPosition)::HandlerType::Of<&Arrivals::Heard>(&arrivals));

    movement.SetDestination(engine::Vector3{8, 0, -4});
    engine.RunSeconds(1);
    const engine::Vector3 at = unit.transform().position();
    // Only x and z are compared, so a change of height on the ground does not pass for walking.
    EXPECT_LT(engine::Vector3::Distance({at.x, 0, at.z}, {0, 0, -10}), 0.01f)
        << "setting a destination does not start walking";

    unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Walk);
    // From (0, -10) to (8, -4) is 10 units in a straight line, so 8 seconds suffice for a unit
    // that averages 1.25 units a second.
    engine.RunSeconds(8);
    EXPECT_EQ(arrivals.count, 1);
    EXPECT_TRUE(movement.IsComplete({8, 0, -4}));
    // Arrival also stops the agent, and the next part of the test depends on this: a new
    // destination alone does not set it going again.
    EXPECT_TRUE(unit.GetComponent<engine::NavAgent>()->isStopped());

    movement.SetDestination(engine::Vector3{-8, 0, -4});
    unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Walk);
    engine.RunSeconds(1);
    EXPECT_EQ(arrivals.count, 1) << "still Walk: the state did not change, so the stopped agent stays put";
    // Leaving Walk and entering it again is the change of state that restarts the agent. The way
    // back is 16 units, which takes an average of 2 units a second.
    unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Idle);
    unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Walk);
    engine.RunSeconds(8);
    EXPECT_EQ(arrivals.count, 2) << "reported again only after a new destination";
}

TEST_F(UnitMovementTest, FollowsAMovingUnitRefreshingEveryThirdStep) {
    engine::SceneObject& unit = Unit("Resources/Prefabs/Units/Battle/Swordsman", {0, 0, -10});
    engine::SceneObject& foe = Unit("Prefabs/Enemies/Soldier", {-6, 0, 0});
    // Added after the unit was spawned and its first frame run, so the foe begins to drift with
    // the first step counted below.
    foe.AddComponent<Drifter>();
    UnitMovement& movement = MovementOf(unit);
    movement.OnPosition.Subscribe(decltype(movement.OnPosition)::HandlerType::Of<&Arrivals::Heard>(&arrivals));

    movement.SetDestination(foe.GetComponent<BattleObject>());
    EXPECT_FLOAT_EQ(unit.GetComponent<engine::NavAgent>()->stoppingDistance(), 1.2f)
        << "a unit target is approached to the attack range";
    unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Walk);

    std::vector<int> refreshedAt;
    // Destination returns an optional, so the comparison in the loop notices a changed point as
    // well as one that appears or vanishes.
    std::optional<engine::Vector3> last = movement.Destination();
    // The foe moves in every step, so a refresh in any step would change the destination. Finding
    // changes only at 3, 6 and 9 shows that the point is held for two steps and renewed on the
    // third.
    for (int step = 1; step <= 9; ++step) {
        engine.RunFrame();
        if (movement.Destination() != last)
            refreshedAt.push_back(step);
        last = movement.Destination();
    }
    EXPECT_EQ(refreshedAt, (std::vector<int>{3, 6, 9}));

    // The foe stops after nine steps, about 0.45 from where it began, so that the unit can catch
    // up and the final distance is taken to a target at rest.
    foe.GetComponent<Drifter>()->SetEnabled(false);
    engine.RunSeconds(10);
    EXPECT_EQ(arrivals.count, 1);
    EXPECT_LE(engine::Vector3::Distance(unit.transform().position(), foe.transform().position()), 1.2f + 0.35f)
        << "arrival is measured against the target's current position";
}

// A unit makes for the point of the part nearest to itself, where its side would touch it, and has arrived once it is
// within the stopping distance plus its radius of the part: not a step sooner.
TEST_F(UnitMovementTest, AtAPartAUnitMakesForItsNearestFaceAndArrivesWhereItTouchesIt) {
    const engine::BoxVolume& part = Barricade(false);
    // The expected points are the nearest point of the box moved outwards by the unit's radius of
    // 0.4. From the front, x is kept and z becomes -4.5 - 0.4 = -4.9. The third start has z =
    // -4.2, between the faces at -4.5 and -3.5, so the end is nearest: z is kept and x becomes 2 +
    // 0.4 = 2.4.
    const struct {
        const char* what;
        engine::Vector3 from;
        float toX, toZ;
    } cases[] = {
        {"straight ahead", {0, 0, -10}, 0, -4.9f},
        {"off its middle", {1.5f, 0, -10}, 1.5f, -4.9f},
        {"out beside its end", {6, 0, -4.2f}, 2.4f, -4.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& unit = Unit("Resources/Prefabs/Units/Battle/Swordsman", c.from);
        UnitMovement& movement = MovementOf(unit);
        ArrivalAtPart arrival{&part};
        movement.OnPosition.Subscribe(decltype(movement.OnPosition)::HandlerType::Of<&ArrivalAtPart::Heard>(&arrival));
        movement.SetDestination(part.GetComponent<BattleObject>());
        const engine::NavAgent& agent = *unit.GetComponent<engine::NavAgent>();
        EXPECT_FLOAT_EQ(agent.stoppingDistance(), UnitMovement::DEFAULT_STOPPING_DISTANCE);
        ASSERT_TRUE(movement.Destination().has_value());
        EXPECT_NEAR(movement.Destination()->x, c.toX, 1e-3f);
        EXPECT_NEAR(movement.Destination()->z, c.toZ, 1e-3f);

        unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Walk);
        // Each step judges where the unit stood after the one before.
        const float reach = UnitMovement::DEFAULT_STOPPING_DISTANCE + agent.params().radius;
        std::vector<float> judged;
        // Ends with the step that reports arrival, or after 250 steps, which are 5 seconds. The
        // distance starts at -1, so the body runs at least once and the list is not empty
        // afterwards.
        for (int step = 0; step < 250 && arrival.distance < 0; ++step) {
            // Taken before the frame runs, because the step in that frame judges this position and
            // not the one it moves the unit to.
            judged.push_back(DistanceToPart(unit.transform().position(), part));
            engine.RunFrame();
        }
        ASSERT_GE(arrival.distance, 0) << "it arrives";
        EXPECT_LE(arrival.distance, reach + 1e-4f);
        // The last entry is the position that the arriving step accepted. It has to go before the
        // check that all earlier ones were still out of reach.
        judged.pop_back();
        for (float distance : judged)
            ASSERT_GT(distance, reach) << "no step before it counted";
        // The handler still points at this round's local record. Deactivation makes the unit
        // forget its destination, so it neither reports into that record later nor walks on during
        // the next case.
        unit.SetActive(false);
    }
}

// Where the ground is carved around a part wider than a unit is round, the unit stands as near as the ground lets it,
// and standing there counts.
TEST_F(UnitMovementTest, WhereTheGroundIsCarvedAroundAPartAUnitArrivesWhereItCanStand) {
    const engine::BoxVolume& part = Barricade(true);
    engine::SceneObject& unit = Unit("Resources/Prefabs/Units/Battle/Swordsman", {0.5f, 0, -10});
    UnitMovement& movement = MovementOf(unit);
    ArrivalAtPart arrival{&part};
    movement.OnPosition.Subscribe(decltype(movement.OnPosition)::HandlerType::Of<&ArrivalAtPart::Heard>(&arrival));
    movement.SetDestination(part.GetComponent<BattleObject>());
    ASSERT_TRUE(movement.Destination().has_value());
    // How far from the part the chosen standing point lies. It is read from the movement and not
    // written down as a number, so the test does not depend on how finely the ground is carved.
    const float stand = DistanceToPart(*movement.Destination(), part);
    const float radius = unit.GetComponent<engine::NavAgent>()->params().radius;
    EXPECT_GT(stand, radius) << "the ground ends short of touching the part";
    EXPECT_NEAR(movement.Destination()->x, 0.5f, 1e-3f) << "still straight ahead";

    unit.GetComponent<UnitStateMachine>()->Set(UnitStates::Walk);
    engine.RunSeconds(5);
    ASSERT_GE(arrival.distance, 0) << "it arrives";
    // The unit may stop up to the stopping distance short of its standing point, which puts it at
    // most that much further from the part.
    EXPECT_LE(arrival.distance, stand + UnitMovement::DEFAULT_STOPPING_DISTANCE + 1e-4f);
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

    // Going back to Idle makes the Walk further down a change of state, whether or not the failed
    // call left the machine in Walk.
    state.Set(UnitStates::Idle);
    EXPECT_THROW(movement.SetDestination(nullptr, 1.0f), engine::ArgumentNullError);
    Part("Castle/Gate")->sceneObject().SetActive(false);
    // An inactive part is refused as a target. The gate is active again before the next check,
    // which shows that neither refused call left a destination behind.
    EXPECT_THROW(movement.SetDestination(Part("Castle/Gate")), engine::NotSupportedError);
    Part("Castle/Gate")->sceneObject().SetActive(true);
    EXPECT_FALSE(movement.Destination().has_value());

    movement.SetDestination(Part("Castle/Gate"));
    EXPECT_FLOAT_EQ(unit.GetComponent<engine::NavAgent>()->stoppingDistance(), 0.1f)
        << "a castle part is approached to the default distance";
    state.Set(UnitStates::Walk);
    engine.RunSeconds(0.5);
    // Deactivated in the middle of the walk, while a destination is still held; reactivation does
    // not bring it back.
    unit.SetActive(false);
    EXPECT_FALSE(movement.Destination().has_value());
    unit.SetActive(true);
    state.Set(UnitStates::Idle);
    EXPECT_THROW(state.Set(UnitStates::Walk), engine::OperationCancelledError)
        << "deactivation forgets the destination";

    // Disables the component alone while the unit stays active, and even a plain point is then
    // refused. The message is compared whole and names the unit's object.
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
    // The same place as above, asked for as a part: a path to the point is not enough while the
    // gate is active.
    EXPECT_FALSE(movement.WithinReach(Part("Castle/Keep"))) << "but the gate still stands before it";
    Part("Castle/Gate")->sceneObject().SetActive(false);
    // No frame runs after the gate goes inactive, so the answer has to come from the gate's state
    // at the time of the call.
    EXPECT_TRUE(movement.WithinReach(Part("Castle/Keep")));
    EXPECT_FALSE(movement.WithinReach(engine::Vector3{300, 0, 300})) << "off the mesh";
}

TEST_F(UnitMovementTest, IsCompleteAnswersBeforeTheUnitWasEverEnabled) {
    engine::SceneObject* swordsman = content().FindTemplate("Resources/Prefabs/Units/Battle/Swordsman");
    ASSERT_NE(swordsman, nullptr);
    // Taken from the template itself and not from a spawned copy, so nothing has enabled this
    // component.
    const UnitMovement& never = *swordsman->GetComponent<UnitMovement>();
    const engine::Vector3 at = swordsman->transform().position();
    EXPECT_TRUE(never.IsComplete(at)) << "a template is never enabled, yet it has its agent";
    EXPECT_FALSE(never.IsComplete(at + engine::Vector3{1, 0, 0}));

    engine::SceneObject& bare = engine.world().CreateSceneObject("bare");
    // Deactivated before the component is added, so the movement is not enabled on being added and
    // the missing agent first matters in IsComplete.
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
