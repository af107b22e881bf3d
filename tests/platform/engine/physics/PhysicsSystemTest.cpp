/*
 * Runs a whole engine to check how collision events reach components. Each test builds objects
 * with volumes and, where they should move, a MovingBody, then runs frames of one fixed step each.
 * Components move or change objects in the fixed step, the physics step follows, and Recorders
 * keep the callbacks they get as text. The tests cover who is told, in which step and order, and
 * what happens when objects join, leave or are removed by a handler.
 */
#include "platform/engine/physics/PhysicsSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Errors.h"
#include "tests/platform/engine/physics/PhysicsScene.h"
#include "tests/support/CaseNames.h"

namespace engine::physics_tests {
namespace {

using Texts = std::vector<std::string>;

// Fails on each enter it hears, to show that delivery goes on past a failing handler.
class Thrower : public Component {
public:
    Thrower() { TakePart(engine::phases::kVolumeEnter); }
    void OnVolumeEnter(Volume&) override { throw InvalidOperationError("boom"); }
};

// --- A unit walking past an area ------------------------------------------------------------------------------

struct WalkCase {
    const char* name;
    KARVOLD_CASE_PRINTS_NAME(WalkCase)
    bool areaIsTrigger;
    // Not read when the MovingBody sits on a parent, because that branch builds the unit without
    // one.
    bool withMovingBody;
    bool movingBodyOnParent;  // the capsule hangs on a child of the moving object
    float laneZ;              // 0 walks through the area
    // Expected from each of the two recorders on the unit, not from both together.
    Texts unitCalls;
    Texts areaCalls;
};

class UnitWalk : public PhysicsScene, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(UnitWalk, EveryComponentOfBothHearsEachEventOnce) {
    const WalkCase& c = GetParam();
    // The area spans x from -1 to 1; the unit's capsule (radius 0.5) walks from x = -3 to 3, 0.1 m a step.
    SceneObject& area = Box("area", {0, 1, 0}, {2, 2, 2}, c.areaIsTrigger);
    SceneObject* mover = nullptr;
    SceneObject* unit = nullptr;
    // The rig moves and the unit is carried along by its transform, so the volume has to find its
    // MovingBody further up the hierarchy.
    if (c.movingBodyOnParent) {
        mover = &world.CreateSceneObject("rig");
        mover->AddComponent<MovingBody>();
        unit = &Unit("unit", {}, false);
        // Passing false keeps the local placement, so the unit sits exactly at the rig's origin
        // and their world positions stay equal.
        unit->transform().SetParent(&mover->transform(), false);
    } else {
        mover = unit = &Unit("unit", {}, c.withMovingBody);
    }
    mover->transform().SetPosition({-3, 0, c.laneZ});
    mover->AddComponent<Walker>(Vector3{0.1f, 0, 0});
    // Two on each object: delivery has to reach each component once, not just the first one found.
    std::vector<Recorder*> onUnit{&unit->AddComponent<Recorder>(), &unit->AddComponent<Recorder>()};
    std::vector<Recorder*> onArea{&area.AddComponent<Recorder>(), &area.AddComponent<Recorder>()};

    // 60 steps of 0.1 m carry the mover from x = -3 to 3, all the way across the area.
    engine.RunFrames(60);

    ASSERT_NEAR(mover->transform().position().x, 3, 1e-3f) << "one fixed step per frame";
    for (Recorder* r : onUnit)
        EXPECT_EQ(r->texts(), c.unitCalls);
    for (Recorder* r : onArea)
        EXPECT_EQ(r->texts(), c.areaCalls);
    // Cases without events have no recorded positions to look at below.
    if (c.unitCalls.empty())
        return;
    const Recorder& first = *onUnit[0];
    ASSERT_EQ(first.calls.size(), c.unitCalls.size());
    // Volumes take their objects' placement before the world steps: events come in the step that crosses the
    // boundary (at x = -1.5 going in, 1.5 going out), not one later.
    EXPECT_GE(first.calls[0].position.x, -1.502f);
    // Step 15 brings the unit to about -1.5, and an event one step late would be recorded at about
    // -1.4. The lower bound only allows for rounding in the repeated additions.
    EXPECT_LT(first.calls[0].position.x, -1.45f);
    if (first.calls.size() > 1) {
        // At 1.5 the unit still touches, so the exit belongs to the next step at about 1.6. One
        // step later it would be at 1.7 and fail the upper bound.
        EXPECT_GT(first.calls[1].position.x, 1.5f);
        EXPECT_LT(first.calls[1].position.x, 1.65f);
    }
    // Exceptions from handlers end up in this log, so it must stay empty. The message is evaluated
    // only on failure, when there is a first entry to show.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

// A solid box calls OnContact when contact begins and nothing when it ends, so that case expects
// one call for each side. In the lane at z = 2 the capsule comes no nearer than 1.5, half a metre
// from the area's side at z = 1.
INSTANTIATE_TEST_SUITE_P(
    Physics, UnitWalk,
    ::testing::Values(WalkCase{"ThroughTrigger",
                               true,
                               true,
                               false,
                               0,
                               {"OnVolumeEnter area", "OnVolumeLeave area"},
                               {"OnVolumeEnter unit", "OnVolumeLeave unit"}},
                      WalkCase{"ThroughSolidBox", false, true, false, 0, {"OnContact area"}, {"OnContact unit"}},
                      WalkCase{"MovingBodyOnParent",
                               true,
                               false,
                               true,
                               0,
                               {"OnVolumeEnter area", "OnVolumeLeave area"},
                               {"OnVolumeEnter unit", "OnVolumeLeave unit"}},
                      WalkCase{"WithoutMovingBodyBothAreScenery", true, false, false, 0, {}, {}},
                      WalkCase{"BesideTheArea", true, true, false, 2.0f, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The object of the MovingBody ----------------------------------------------------------------------------

struct CompoundCase {
    const char* name;
    KARVOLD_CASE_PRINTS_NAME(CompoundCase)
    bool gateIsTrigger;
    Texts partCalls;  // heard on the colliders' own objects and on their moving bodies' objects alike
    Texts gateCalls;
};

class Compound : public PhysicsScene, public ::testing::WithParamInterface<CompoundCase> {};

// Events are passed up to the object that holds the MovingBody, in addition to the object of the
// volume itself. Both sides are built this way so that each direction is checked.
TEST_P(Compound, MovingBodyObjectHearsWhatTheVolumesUnderItTouchOnce) {
    const CompoundCase& c = GetParam();
    // A cart standing still holds the gate; a rig walking through it holds the unit. Both moving bodies sit on parents.
    SceneObject& cart = world.CreateSceneObject("cart");
    cart.AddComponent<MovingBody>();
    SceneObject& gate = Box("gate", {0, 1, 0}, {2, 2, 2}, c.gateIsTrigger);
    gate.transform().SetParent(&cart.transform());
    SceneObject& rig = world.CreateSceneObject("rig");
    rig.AddComponent<MovingBody>();
    SceneObject& unit = Unit("unit", {}, false);
    // Attached before the rig is moved to its start, so the unit goes with it.
    unit.transform().SetParent(&rig.transform(), false);
    rig.transform().SetPosition({-3, 0, 0});
    rig.AddComponent<Walker>(Vector3{0.1f, 0, 0});
    // The rig also has a collider of its own, on the far side, that never reaches the gate.
    rig.AddComponent<BoxVolume>().SetCenter({-10, 1, 0});
    auto& onRig = rig.AddComponent<Recorder>();
    auto& onUnit = unit.AddComponent<Recorder>();
    // The cart has no volume of its own, so whatever it hears can only come from the gate below
    // it.
    auto& onCart = cart.AddComponent<Recorder>();
    auto& onGate = gate.AddComponent<Recorder>();

    engine.RunFrames(60);

    EXPECT_EQ(onUnit.texts(), c.partCalls);
    // Having two volumes under it must not make the rig hear the unit's contact twice.
    EXPECT_EQ(onRig.texts(), c.partCalls) << "told the unit's contacts, each once";
    EXPECT_EQ(onGate.texts(), c.gateCalls);
    EXPECT_EQ(onCart.texts(), c.gateCalls);
    // The next line reads the first call of both recorders.
    ASSERT_FALSE(onRig.calls.empty());
    // The unit sits at the rig's origin, so their x agree within one step, while a step's
    // difference would show as 0.1.
    EXPECT_FLOAT_EQ(onRig.calls[0].position.x, onUnit.calls[0].position.x) << "in the same step as the unit";
    EXPECT_TRUE(logged.empty()) << logged.front();
}

INSTANTIATE_TEST_SUITE_P(Physics, Compound,
                         ::testing::Values(CompoundCase{"Trigger",
                                                        true,
                                                        {"OnVolumeEnter gate", "OnVolumeLeave gate"},
                                                        {"OnVolumeEnter unit", "OnVolumeLeave unit"}},
                                           CompoundCase{"Solid", false, {"OnContact gate"}, {"OnContact unit"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Adds a MovingBody to an object in its first fixed update, before the physics step of that frame.
class Mounter : public Component {
public:
    explicit Mounter(SceneObject& target) : target_(&target) { TakePart(phases::kFixedStep); }
    void OnFixedStep(const engine::Frame& /*frame*/) override {
        // The check for an existing MovingBody makes this act only once although it runs in each
        // fixed step. A target that no longer exists is skipped.
        if (SceneObject* target = target_.Get(); target && !target->GetComponent<MovingBody>())
            target->AddComponent<MovingBody>();
    }

private:
    Ref<SceneObject> target_;
};

// Whether a volume is scenery depends on its ancestors, so adding a MovingBody above it has to
// reach down through objects that have no part in physics.
TEST_F(PhysicsScene, MovingBodyAddedToAnAncestorTakesEffectAtOnce) {
    // The unit hangs two levels under the rig and stands in the area; without a MovingBody both are scenery.
    SceneObject& area = Box("area", {0, 1, 0}, {2, 2, 2}, true);
    SceneObject& rig = world.CreateSceneObject("rig");
    SceneObject& arm = world.CreateSceneObject("arm");
    arm.transform().SetParent(&rig.transform());
    SceneObject& unit = Unit("unit", {}, false);
    unit.transform().SetParent(&arm.transform());
    auto& onUnit = unit.AddComponent<Recorder>();
    auto& onRig = rig.AddComponent<Recorder>();
    auto& onArea = area.AddComponent<Recorder>();
    // The unit already stands in the area, and the silence here shows that both still count as
    // scenery.
    engine.RunFrames(2);
    ASSERT_TRUE(onUnit.calls.empty());

    // Finds the unit's body by a ray through the spot where it stands, since its id may change
    // when its motion does. Triggers are left out, or the area around the unit would be hit first.
    // Without a hit it records a failure and returns Static.
    const auto motionOfUnit = [&] {
        const auto hit = physics().collisionWorld().CastRay({{0, 1, -3}, {0, 0, 1}}, 10, Layers::Everything(), false);
        EXPECT_TRUE(hit.has_value());
        return hit ? physics().collisionWorld().Get(hit->body).motion : physics::Motion::Static;
    };
    ASSERT_EQ(motionOfUnit(), physics::Motion::Static);
    rig.AddComponent<MovingBody>();
    // Read before any frame has run: the change must not wait for the next physics step.
    EXPECT_EQ(motionOfUnit(), physics::Motion::Kinematic) << "moving as soon as the MovingBody is added";
    EXPECT_EQ(physics().collisionWorld().BodyCount(), physics().colliderCount()) << "the old body left";

    // The unit has not moved. It enters because it has become a moving body inside the area.
    engine.RunFrame();
    EXPECT_EQ(onUnit.texts(), Texts{"OnVolumeEnter area"});
    EXPECT_EQ(onRig.texts(), Texts{"OnVolumeEnter area"});
    EXPECT_EQ(onArea.texts(), Texts{"OnVolumeEnter unit"});

    // Added from a fixed update, it counts in the physics step of the same frame.
    Box("pool", {10, 1, 0}, {2, 2, 2}, true);
    // Ten metres away from the first unit and area, so the events of the two halves cannot mix.
    SceneObject& other = Unit("other", {10, 0, 0}, false);
    SceneObject& holder = world.CreateSceneObject("holder");
    other.transform().SetParent(&holder.transform());
    auto& onOther = other.AddComponent<Recorder>();
    // Shows that the pair is silent while the holder has no MovingBody.
    engine.RunFrame();
    ASSERT_TRUE(onOther.calls.empty());
    holder.AddComponent<Mounter>(holder);
    // A single frame has to do for both: the Mounter adds the MovingBody in the fixed step, and
    // the physics step after it already reports the enter.
    engine.RunFrame();
    EXPECT_EQ(onOther.texts(), Texts{"OnVolumeEnter pool"});
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(PhysicsScene, ListenerJoiningUnitsThatAlreadyTouchHearsThemEnter) {
    // Nothing on either unit hears contacts, so the pair is not watched until a listener joins.
    SceneObject& first = Unit("first", {});
    Unit("second", {0.5f, 0, 0});
    // The units overlap for two frames with nobody listening. These contacts must not count as
    // already reported when someone joins later.
    engine.RunFrames(2);
    auto& recorder = first.AddComponent<Recorder>();
    engine.RunFrame();
    EXPECT_EQ(recorder.texts(), Texts{"OnContact second"});
    // The contact goes on, but the listener has been told and hears nothing more.
    engine.RunFrame();
    EXPECT_EQ(recorder.calls.size(), 1u);
}

// --- Which pairs raise events --------------------------------------------------------------------------------

struct PairCase {
    // Becomes the test's name in the generated suite, so it has to be unique among the cases and
    // made of letters and digits.
    const char* name;
    KARVOLD_CASE_PRINTS_NAME(PairCase)
    // Builds a unit standing in an area; returns the objects of the unit's collider and of the area.
    std::pair<SceneObject*, SceneObject*> (*build)(PhysicsScene&);
    bool raisesEvents;
};

class Pairs : public PhysicsScene, public ::testing::WithParamInterface<PairCase> {};

TEST_P(Pairs, OnlyMovingVolumesOfOtherBodiesRaiseEvents) {
    // The case builds the scene before any recorder exists, and no frame runs until both sides can
    // listen.
    auto [unit, area] = GetParam().build(*this);
    auto& onUnit = unit->AddComponent<Recorder>();
    auto& onArea = area->AddComponent<Recorder>();
    // Two frames, so that an enter repeated in the second one would show up as an extra text.
    engine.RunFrames(2);
    if (GetParam().raisesEvents) {
        EXPECT_EQ(onUnit.texts(), Texts{"OnVolumeEnter area"});
        EXPECT_EQ(onArea.texts(), Texts{"OnVolumeEnter unit"});
    } else {
        EXPECT_TRUE(onUnit.calls.empty());
        EXPECT_TRUE(onArea.calls.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Pairs,
    ::testing::Values(PairCase{"CapsuleWithMovingBody",
                               [](PhysicsScene& s) {
                                   return std::pair{&s.Unit("unit", {}), &s.Box("area", {0, 1, 0}, {2, 2, 2}, true)};
                               },
                               true},
                      PairCase{
                          "TwoSceneryVolumes",
                          [](PhysicsScene& s) {
                              // The unit stands in the area as in the first case. Only the missing
                              // MovingBody makes the difference.
                              return std::pair{&s.Unit("unit", {}, false), &s.Box("area", {0, 1, 0}, {2, 2, 2}, true)};
                          },
                          false},
                      PairCase{"MovingBodyAddedAfterTheVolume",
                               [](PhysicsScene& s) {
                                   // The volume starts out as scenery and has to change over when
                                   // the MovingBody arrives on its own object.
                                   SceneObject& unit = s.Unit("unit", {}, false);
                                   unit.AddComponent<MovingBody>();
                                   return std::pair{&unit, &s.Box("area", {0, 1, 0}, {2, 2, 2}, true)};
                               },
                               true},
                      PairCase{"VolumeMovedUnderAMovingBody",
                               [](PhysicsScene& s) {
                                   SceneObject& rig = s.world.CreateSceneObject("rig");
                                   rig.AddComponent<MovingBody>();
                                   SceneObject& unit = s.Unit("unit", {}, false);
                                   // The unit becomes a moving one through its new parent, without
                                   // any component being added to it.
                                   unit.transform().SetParent(&rig.transform());
                                   return std::pair{&unit, &s.Box("area", {0, 1, 0}, {2, 2, 2}, true)};
                               },
                               true},
                      PairCase{"TriggerOfTheSameMovingBody",
                               [](PhysicsScene& s) {
                                   SceneObject& unit = s.Unit("unit", {});
                                   SceneObject& area = s.Box("area", {0, 1, 0}, {2, 2, 2}, true);
                                   // The area now belongs to the unit's own MovingBody, and
                                   // volumes under one MovingBody raise no events with each other.
                                   area.transform().SetParent(&unit.transform());
                                   return std::pair{&unit, &area};
                               },
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Leaving the world ---------------------------------------------------------------------------------------

struct LeaveCase {
    // Each case takes one side out of the world without moving it, so any event afterwards comes
    // from joining or leaving alone.
    const char* name;
    KARVOLD_CASE_PRINTS_NAME(LeaveCase)
    void (*leave)(World&, SceneObject& unit, SceneObject& area);
    void (*rejoin)(World&, SceneObject& unit, SceneObject& area);  // null: gone for good
};

class Leaving : public PhysicsScene, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, VolumeThatLeavesWhileInsideRaisesNoExit) {
    const LeaveCase& c = GetParam();
    SceneObject& area = Box("area", {0, 1, 0}, {2, 2, 2}, true);
    SceneObject& unit = Unit("unit", {});
    // References, because some cases destroy the area together with its recorder and the test has
    // to notice that before reading it.
    Ref<Recorder> onUnit = &unit.AddComponent<Recorder>();
    Ref<Recorder> onArea = &area.AddComponent<Recorder>();
    engine.RunFrame();
    ASSERT_EQ(onUnit->texts(), Texts{"OnVolumeEnter area"});

    c.leave(world, unit, area);
    // Several frames, so that an exit delivered late would be caught too.
    engine.RunFrames(3);
    // What a surviving recorder holds must still be the first enter and nothing else.
    if (onUnit) {
        EXPECT_EQ(onUnit->texts(), Texts{"OnVolumeEnter area"});
    }
    if (onArea) {
        EXPECT_EQ(onArea->texts(), Texts{"OnVolumeEnter unit"});
    }
    // Each volume counted by the system has exactly one body in the world, so a body left over
    // from a volume that went away would show here.
    EXPECT_EQ(physics().collisionWorld().BodyCount(), physics().colliderCount());
    if (!c.rejoin)
        return;

    c.rejoin(world, unit, area);
    engine.RunFrame();
    // The contact was forgotten on leaving, so standing in the same place again is reported as
    // new.
    EXPECT_EQ(onUnit->texts(), (Texts{"OnVolumeEnter area", "OnVolumeEnter area"})) << "back in, a fresh enter";
    EXPECT_EQ(onArea->texts(), (Texts{"OnVolumeEnter unit", "OnVolumeEnter unit"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Leaving,
    ::testing::Values(
        LeaveCase{"UnitDeactivated", [](World&, SceneObject& unit, SceneObject&) { unit.SetActive(false); },
                  [](World&, SceneObject& unit, SceneObject&) { unit.SetActive(true); }},
        LeaveCase{"UnitVolumeDisabled",
                  [](World&, SceneObject& unit, SceneObject&) { unit.GetComponent<Volume>()->SetEnabled(false); },
                  [](World&, SceneObject& unit, SceneObject&) { unit.GetComponent<Volume>()->SetEnabled(true); }},
        LeaveCase{"AreaDeactivated", [](World&, SceneObject&, SceneObject& area) { area.SetActive(false); },
                  [](World&, SceneObject&, SceneObject& area) { area.SetActive(true); }},
        LeaveCase{"UnitVolumeDestroyed",
                  [](World& w, SceneObject& unit, SceneObject&) { w.Destroy(unit.GetComponent<Volume>()); }, nullptr},
        LeaveCase{"AreaDestroyed", [](World& w, SceneObject&, SceneObject& area) { w.Destroy(&area); }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Handlers that fail or change the scene -------------------------------------------------------------------

TEST_F(PhysicsScene, ErrorInOneHandlerDoesNotStopDeliveryToTheOthers) {
    SceneObject& area = Box("area", {0, 1, 0}, {2, 2, 2}, true);
    SceneObject& unit = Unit("unit", {});
    // Added ahead of the recorder on both objects, so the failure comes before the handler that
    // has to be reached in spite of it.
    area.AddComponent<Thrower>();
    auto& onArea = area.AddComponent<Recorder>();
    unit.AddComponent<Thrower>();
    auto& onUnit = unit.AddComponent<Recorder>();

    engine.RunFrame();

    EXPECT_EQ(onArea.texts(), Texts{"OnVolumeEnter unit"});
    EXPECT_EQ(onUnit.texts(), Texts{"OnVolumeEnter area"});
    // One entry for each Thrower, the area's first. Each names the callback, the object and the
    // error, which is enough to find the handler at fault.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find(".OnVolumeEnter on 'area': InvalidOperation: boom"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find(".OnVolumeEnter on 'unit': InvalidOperation: boom"), std::string::npos) << logged[1];
}

// Deactivating can be undone, so the test can bring the object back. Destroying cannot, and it
// also takes the unit's recorder along.
enum class Removal { DeactivateUnit, DestroyUnit, DeactivateArea };

// Acts the first time anything enters its object's area: takes the unit, or its own area, out of the world.
class Remover : public Component {
public:
    Remover() { TakePart(engine::phases::kVolumeEnter); }
    void OnVolumeEnter(Volume& other) override {
        if (!armed)
            return;
        // Disarmed before acting. The unit enters again once it is back in the world, and must not
        // be taken out a second time.
        armed = false;
        switch (removal) {
            case Removal::DeactivateUnit:
                other.sceneObject().SetActive(false);
                break;
            case Removal::DestroyUnit:
                // Destroys the object at once, while the event that names it is still being
                // delivered.
                sceneObject().world()->DestroyNow(other.sceneObject());
                break;
            case Removal::DeactivateArea:
                // Takes away the very object whose handler is running.
                sceneObject().SetActive(false);
                break;
        }
    }
    bool armed = true;
    Removal removal = Removal::DeactivateUnit;
};

struct RemovalCase {
    const char* name;
    KARVOLD_CASE_PRINTS_NAME(RemovalCase)
    Removal removal;
};

class HandlerRemoves : public PhysicsScene, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(HandlerRemoves, RestOfThePassSkipsWhatLeft) {
    const Removal removal = GetParam().removal;
    // Both areas are entered in the same step; the first one's handler acts before anything else hears.
    SceneObject& first = Box("first", {0, 1, 0}, {2, 2, 2}, true);
    // Reaches z from -0.5 to 1.5, so the unit at the origin stands in both areas from the first
    // step.
    SceneObject& second = Box("second", {0, 1, 0.5f}, {2, 2, 2}, true);
    SceneObject& unit = Unit("unit", {});
    // Has to come before the recorder on the same object: it acts first, and the recorder then
    // shows whether the rest of the delivery was dropped.
    first.AddComponent<Remover>().removal = removal;
    auto& onFirst = first.AddComponent<Recorder>();
    auto& onSecond = second.AddComponent<Recorder>();
    // Held by reference because one case destroys the unit while the test goes on to ask about it.
    Ref<Recorder> onUnit = &unit.AddComponent<Recorder>();

    engine.RunFrame();

    // Holds for all three cases, even for the recorder on the same object as the Remover.
    EXPECT_TRUE(onFirst.calls.empty()) << "the event was dropped once the unit or the area left";
    switch (removal) {
        case Removal::DestroyUnit:
            EXPECT_FALSE(onUnit);
            EXPECT_TRUE(onSecond.calls.empty());
            // Just the two areas remain, so the destroyed unit's volume has been taken off the
            // books within the same frame.
            EXPECT_EQ(physics().colliderCount(), 2u);
            return;
        case Removal::DeactivateUnit:
            EXPECT_TRUE(onUnit->calls.empty());
            // The second event was already due in this step, yet it is skipped because its unit is
            // gone.
            EXPECT_TRUE(onSecond.calls.empty());
            unit.SetActive(true);
            break;
        case Removal::DeactivateArea:
            EXPECT_EQ(onUnit->texts(), Texts{"OnVolumeEnter second"}) << "the other area is not concerned";
            EXPECT_EQ(onSecond.texts(), Texts{"OnVolumeEnter unit"});
            first.SetActive(true);
            break;
    }
    // By now the object that left is active again, in the place where it stood.
    engine.RunFrame();
    EXPECT_EQ(onFirst.texts(), Texts{"OnVolumeEnter unit"}) << "back in the world, a fresh enter";
    // One enter in both cases, for different reasons. A deactivated unit missed the first and gets
    // it now, while with the first area deactivated this one was entered in the frame before and
    // is not entered again.
    EXPECT_EQ(onSecond.texts(), Texts{"OnVolumeEnter unit"});
    // A unit that was away enters both areas in this frame, in the order they were created. If the
    // first area was away, the second was entered a frame earlier and so comes first.
    const Texts unitCalls = removal == Removal::DeactivateUnit ? Texts{"OnVolumeEnter first", "OnVolumeEnter second"}
                                                               // in entering order
                                                               : Texts{"OnVolumeEnter second", "OnVolumeEnter first"};
    EXPECT_EQ(onUnit->texts(), unitCalls);
}

INSTANTIATE_TEST_SUITE_P(Physics, HandlerRemoves,
                         ::testing::Values(RemovalCase{"UnitDeactivated", Removal::DeactivateUnit},
                                           RemovalCase{"UnitDestroyedAtOnce", Removal::DestroyUnit},
                                           RemovalCase{"AreaDeactivatesItself", Removal::DeactivateArea}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Placement taken from above ------------------------------------------------------------------------------

TEST_F(PhysicsScene, VolumeFollowsAChangeOfAnyObjectAboveIt) {
    // army > rig > body: only the body has a collider, one metre beside the rig; each case touches the body's
    // transform not at all.
    SceneObject& elsewhere = world.CreateSceneObject("elsewhere");
    // Far from where the body starts, so being handed over without keeping its world position
    // moves it a long way, to {11, 0, 5}.
    elsewhere.transform().SetPosition({10, 0, 5});
    struct Case {
        const char* name;
        std::function<void(Transform& army, Transform& rig, Transform& body)> change;
    };
    const Case cases[] = {
        {.name = "the rig walks",
         .change =
             [](Transform&, Transform& rig, Transform&) {
                 rig.Translate({4, 0, 0});
             }},
        {.name = "the army walks",
         .change =
             [](Transform& army, Transform&, Transform&) {
                 army.SetLocalPosition({0, 0, 6});
             }},
        {.name = "the rig turns",
         .change =
             [](Transform&, Transform& rig, Transform&) {
                 // The rig's own position does not change. The body one metre beside it swings
                 // round by sqrt(2), about 1.41 m, the shortest move of all cases.
                 rig.SetLocalEulerAngles({0, 90, 0});
             }},
        {.name = "the rig grows",
         .change =
             [](Transform&, Transform& rig, Transform&) {
                 // Scale reaches the body's position as well as its size: one metre beside the rig
                 // becomes three.
                 rig.SetLocalScale({3, 1, 3});
             }},
        {.name = "the body changes hands",
         .change = [&](Transform&, Transform&, Transform& body) { body.SetParent(&elsewhere.transform(), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& army = world.CreateSceneObject("army");
        SceneObject& rig = world.CreateSceneObject("rig", &army.transform());
        rig.AddComponent<MovingBody>();
        SceneObject& body = world.CreateSceneObject("body", &rig.transform());
        body.transform().SetLocalPosition({1, 0, 0});
        auto& box = body.AddComponent<BoxVolume>();
        // Places the volume where it starts, so that the later frame has an old placement to
        // replace.
        engine.RunFrame();
        const Vector3 before = body.transform().position();

        c.change(army.transform(), rig.transform(), body.transform());
        engine.RunFrame();
        const Vector3 after = body.transform().position();
        // Guards the test itself: unless the body really moved well away, the two rays below could
        // not tell the new place from the old.
        ASSERT_GT(Vector3::Distance(before, after), 1.2f);
        RayHit hit;
        // Compares the collider that was hit with this case's own box, so another object in the
        // way would not pass.
        EXPECT_TRUE(Physics::CastRay({after + Vector3{0, 10, 0}, Vector3{0, -1, 0}}, hit) && hit.collider == &box)
            << "seen where it stands now";
        // There is no ground in this scene, so the ray can only hit a box left behind at its old
        // place.
        EXPECT_FALSE(Physics::CastRay({before + Vector3{0, 10, 0}, Vector3{0, -1, 0}}, hit)) << "and no longer before";
        // A body handed over hangs under the other parent and is not destroyed along with the
        // army. It has to be known before the army goes.
        const bool handedOver = body.transform().parent() == &elsewhere.transform();
        // Clears the stage, since the next case starts its body at the same spot.
        world.DestroyNow(army);
        if (handedOver)
            world.DestroyNow(body);
    }
}

}  // namespace
}  // namespace engine::physics_tests
