/*
 * Checks the collider components themselves: their registered fields, cloning, the limits on their
 * sizes, closest points and the trigger flag. The tests build objects through the shared
 * PhysicsScene fixture, then read the components back, count the colliders in the physics world or
 * cast rays to see whether that world agrees. Setters and enabling act on the world at once, while
 * the tests that move, turn or scale an object, or wait for contact messages, run a frame first.
 */
#include "platform/engine/physics/Volume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/physics/GroundVolume.h"
#include "platform/engine/physics/SphereVolume.h"
#include "tests/platform/engine/physics/PhysicsScene.h"

namespace engine::physics_tests {
namespace {

// Keeps the order of AllFields, and comparing vectors checks that order too, so moving a
// registered field fails the test as surely as removing one.
std::vector<std::string> FieldNames(const TypeInfo& info) {
    std::vector<std::string> names;
    for (const FieldInfo* f : info.AllFields())
        names.push_back(f->name);
    return names;
}

TEST_F(PhysicsScene, TypesAreRegisteredWithTheirFields) {
    const struct {
        const char* type;
        std::vector<std::string> fields;
    } cases[] = {
        {"BoxVolume", {"_isTrigger", "_center", "_size"}},
        {"SphereVolume", {"_isTrigger", "_center", "_radius"}},
        {"CapsuleVolume", {"_isTrigger", "_center", "_radius", "_height"}},
        {"GroundVolume", {"_isTrigger", "_center", "_size"}},
        {"MovingBody", {"_isKinematic"}},
    };
    for (const auto& c : cases) {
        const TypeInfo* info = TypeRegistry::Instance().Find(c.type);
        ASSERT_NE(info, nullptr) << c.type;
        EXPECT_TRUE(info->isComponent);
        // A type without a create function can be looked up but not built, which is what the base
        // Volume is checked for below.
        EXPECT_TRUE(info->create) << c.type << " can be made from content";
        EXPECT_EQ(FieldNames(*info), c.fields) << c.type;
    }
    const TypeInfo* base = TypeRegistry::Instance().Find("Volume");
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(base->create) << "the base collider is abstract";
}

TEST_F(PhysicsScene, CloneCopiesVolumeFieldsAndEntersTheWorld) {
    SceneObject& original = world.CreateTemplateObject("Unit");
    auto& capsule = original.AddComponent<CapsuleVolume>();
    capsule.SetRadius(0.75f);
    capsule.SetHeight(3);
    // Half of the height 3 is 1.5, so this centre stands the capsule on y = 0 with its top at y =
    // 3.
    capsule.SetCenter({0, 1.5f, 0});
    capsule.SetIsTrigger(true);
    original.AddComponent<MovingBody>().SetIsKinematic(false);
    EXPECT_FALSE(capsule.IsInWorld()) << "templates never live";
    EXPECT_EQ(physics().colliderCount(), 0u);

    // Cloning one component copies its whole object, the MovingBody included, and returns the
    // matching component of the copy.
    auto& copy = world.Clone(capsule);
    EXPECT_EQ(copy.radius(), 0.75f);
    EXPECT_EQ(copy.height(), 3);
    EXPECT_EQ(copy.center(), (Vector3{0, 1.5f, 0}));
    EXPECT_TRUE(copy.isTrigger());
    ASSERT_NE(copy.attachedMovingBody(), nullptr);
    EXPECT_FALSE(copy.attachedMovingBody()->isKinematic());
    EXPECT_TRUE(copy.IsInWorld());
    EXPECT_EQ(physics().colliderCount(), 1u);

    // The copied geometry is what rays meet: 0.75 m round, top at 3 m.
    RayHit hit;
    // The copied capsule is a trigger, so the rays below would pass through it without this.
    Physics::raysHitTriggers = true;
    ASSERT_TRUE(Physics::CastRay({{0, 10, 0}, {0, -1, 0}}, hit));
    // Down from y = 10 to the top at 3 is 7; the sideways ray below goes from x = 5 to the side at
    // 0.75, which is 4.25.
    EXPECT_NEAR(hit.distance, 7, 1e-4f);
    ASSERT_TRUE(Physics::CastRay({{5, 1.5f, 0}, {-1, 0, 0}}, hit));
    EXPECT_NEAR(hit.distance, 4.25f, 1e-4f);
}

TEST_F(PhysicsScene, SettersRefuseBadSizesAndKeepTheOldOnes) {
    SceneObject& go = world.CreateSceneObject("ball");
    auto& sphere = go.AddComponent<SphereVolume>();
    auto& box = go.AddComponent<BoxVolume>();
    auto& ground = go.AddComponent<GroundVolume>();
    EXPECT_THROW(sphere.SetRadius(-1), ArgumentError);
    EXPECT_THROW(box.SetSize({1, -2, 1}), ArgumentError);
    EXPECT_THROW(ground.SetSize({1, 0, std::numeric_limits<float>::infinity()}), ArgumentError);
    // NaN compares false with every number, so a plain check for values below zero would let it
    // through.
    EXPECT_THROW(box.SetCenter({0, std::numeric_limits<float>::quiet_NaN(), 0}), ArgumentError);
    // The values the components started with, which shows that a refused call changed nothing.
    EXPECT_EQ(sphere.radius(), 0.5f);
    EXPECT_EQ(box.size(), Vector3::One());
    EXPECT_EQ(box.center(), Vector3::Zero());

    sphere.SetRadius(2);
    RayHit hit;
    // A metre up, above the box and the ground: only the ball, now two metres round, is in the way.
    ASSERT_TRUE(Physics::CastRay({{0, 1, -10}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider.Get(), &sphere);
    // At height 1 a ball of radius 2 reaches sqrt(4 - 1), about 1.732, along z, so the ray from z
    // = -10 meets it after about 8.268.
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(3.0f), 1e-4f) << "a collider in the world takes its new size at once";
}

TEST_F(PhysicsScene, AColliderAnswersItsClosestPointWhileInTheWorld) {
    // A gate's box in front of its object's origin, the object turned a quarter to face +X and widened.
    SceneObject& gate = Box("gate", {10, 0, 0}, {6, 3, 1});
    auto& box = *gate.GetComponent<BoxVolume>();
    box.SetCenter({0, 1.5f, 1.6f});
    gate.transform().SetRotation(Quaternion::Euler({0, 90, 0}));
    gate.transform().SetLocalScale({2, 1, 1});
    // The turn and the scale are transform changes, which the physics world takes over at the
    // step.
    engine.RunFrame();

    // In the world the box now spans x from 11.1 to 12.1, y from 0 to 3 and z from -6 to 6. The
    // point lies inside the y and z ranges, so only its x is moved.
    const std::optional<Vector3> nearest = box.ClosestPoint({0, 1, 3});
    ASSERT_TRUE(nearest.has_value());
    EXPECT_NEAR(nearest->x, 11.1f, 1e-4f) << "the face 1.6 - 0.5 out along the turned axis";
    EXPECT_NEAR(nearest->y, 1, 1e-4f);
    EXPECT_NEAR(nearest->z, 3, 1e-4f) << "within the six metres, doubled, across";
    // Here z = -9 is outside the span and is clamped to -6.
    const std::optional<Vector3> beyond = box.ClosestPoint({0, 1, -9});
    ASSERT_TRUE(beyond.has_value());
    EXPECT_NEAR(beyond->z, -6, 1e-4f) << "the end of the widened side";

    box.SetEnabled(false);
    // Outside the world there is no shape to measure against, so callers must expect an empty
    // result.
    EXPECT_FALSE(box.ClosestPoint({0, 1, 3}).has_value());
}

TEST_F(PhysicsScene, ContentWithBadSizeIsLoggedAndStaysOutOfTheWorld) {
    SceneObject& original = world.CreateTemplateObject("Crate");
    original.AddComponent<BoxVolume>();
    // Writes the field through its registration, because SetSize would throw on the negative
    // height. The template never enters the world, so the bad value goes unnoticed until a copy is
    // activated.
    const FieldInfo* size = TypeRegistry::Instance().Find("BoxVolume")->FindField("_size");
    *static_cast<Vector3*>(size->access(*original.GetComponent<BoxVolume>())) = {1, -1, 1};

    // The error raised during activation is logged and not passed on, so the clone is still
    // returned, with its collider left out.
    SceneObject& copy = world.Clone(original);

    EXPECT_FALSE(copy.GetComponent<BoxVolume>()->IsInWorld());
    EXPECT_EQ(physics().colliderCount(), 0u);
    // Must hold before logged[0] is read below.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("BoxVolume.OnActivate on 'Crate(Clone)': Argument:"), std::string::npos) << logged[0];
}

TEST_F(PhysicsScene, TriggerFlagChangedInsideGivesAFreshEnter) {
    SceneObject& area = Box("area", {0, 1, 0}, {2, 2, 2}, false);
    SceneObject& unit = Unit("unit", {});
    auto& onUnit = unit.AddComponent<Recorder>();
    // Lets the solid box and the unit touch first, which gives the OnContact entry.
    engine.RunFrame();
    area.GetComponent<BoxVolume>()->SetIsTrigger(true);
    engine.RunFrames(2);
    // The unit never left the area, yet the changed flag counts as a new enter. Comparing the
    // whole list after two frames also rules out a second one.
    EXPECT_EQ(onUnit.texts(), (std::vector<std::string>{"OnContact area", "OnVolumeEnter area"}));
}

}  // namespace
}  // namespace engine::physics_tests
