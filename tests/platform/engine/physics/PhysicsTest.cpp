/*
 * Casts rays through Physics::CastRay at a small stage and checks which collider answers, how far
 * away it is and what the hit reports afterwards. One fixture builds the stage and runs a frame
 * before each test body starts. A table of cases varies the ray, its length, the layer mask and
 * the trigger flag. Single tests then cover volumes that move or are disabled, a hit kept beyond
 * its volume's destruction, and masks made from layer names. The trigger flag and the layer names
 * are static state, held outside the fixture's world.
 */
#include "platform/engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/physics/GroundVolume.h"
#include "platform/engine/physics/Layers.h"
#include "tests/platform/engine/physics/PhysicsScene.h"
#include "tests/support/CaseNames.h"

namespace engine::physics_tests {
namespace {

// Layer indices, not masks: a mask is 1 << index, so index 8 selects with the value 256.
constexpr int kAreaLayer = 8;
constexpr int kTriggerLayer = 9;
constexpr int kUnitLayer = 10;

// A stage seen from above: the ground, a restricted area, a trigger volume and a unit whose capsule hangs on a
// child of its moving root. Each stands far enough from the others for a vertical ray to meet only it and the
// ground.
class PhysicsCastRay : public PhysicsScene {
public:
    void SetUp() override {
        PhysicsScene::SetUp();
        SceneObject& ground = world.CreateSceneObject("ground");
        ground.AddComponent<GroundVolume>().SetSize({100, 0, 100});
        Box("restricted", {0, 0.5f, 10}, {4, 1, 4}, false, kAreaLayer).SetTag("RestrictedArea");
        Box("trigger", {10, 1, 0}, {2, 2, 2}, true, kTriggerLayer);
        SceneObject& rig = world.CreateSceneObject("rig");
        rig.transform().SetPosition({-10, 0, 0});
        rig.AddComponent<MovingBody>();
        SceneObject& body = Unit("body", {}, false);
        // With false the body keeps its local pose, so it lands at the rig's x = -10, where the
        // table's ray looks for it.
        body.transform().SetParent(&rig.transform(), false);
        body.SetLayer(kUnitLayer);
        // Moved transforms reach the rays at the fixed step, so the stage has to run once before a
        // test casts.
        engine.RunFrame();
    }

    // Static and public, so the case table can build rays without a fixture object.
    static Ray Down(float x, float z) { return {{x, 20, z}, {0, -1, 0}}; }

    // Searches root objects only, so "body", a child of the rig, cannot be found here. An unknown
    // name throws, which fails the test, as there is no object for the reference to bind to.
    SceneObject& Named(const std::string& name) const {
        for (SceneObject* root : world.RootObjects())
            if (root->name() == name)
                return *root;
        throw std::logic_error("no object " + name);
    }

    static std::string HitName(const Ray& ray, Layers layerMask = Physics::kAllLayers) {
        RayHit hit;
        return Physics::CastRay(ray, hit, Physics::kInfinity, layerMask) ? hit.collider->sceneObject().name() : "";
    }
};

// The table fills these fields by position, so a change of their order must be made there too.
struct RayCase {
    // Also becomes the end of the generated test name, so it must be unique and made of letters
    // and digits.
    const char* name;
    KARVOLD_CASE_PRINTS_NAME(RayCase)
    Ray ray;
    float maxDistance;
    Layers layerMask;
    bool hitTriggers;
    const char* collider;   // "" for a miss
    const char* transform;  // the hit's transform: the MovingBody's object when there is one
    // Read for hits only: after a miss the test expects 0 and returns before it gets here.
    float distance;
    const char* tag;
};

class PhysicsCastRayCases : public PhysicsCastRay, public ::testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsCastRayCases, HitsTheClosestVolumeOfTheMask) {
    const RayCase& c = GetParam();
    // Static and shared by all casts, so each case sets it before its own.
    Physics::raysHitTriggers = c.hitTriggers;
    RayHit hit;
    hit.distance = -1;  // a miss must not leave an old hit behind

    const bool found = Physics::CastRay(c.ray, hit, c.maxDistance, c.layerMask);

    ASSERT_EQ(found, !std::string(c.collider).empty());
    if (!found) {
        EXPECT_FALSE(hit.collider);
        EXPECT_EQ(hit.transform(), nullptr);
        EXPECT_EQ(hit.distance, 0);
        return;
    }
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider->sceneObject().name(), c.collider);
    ASSERT_NE(hit.transform(), nullptr);
    EXPECT_EQ(hit.transform()->sceneObject().name(), c.transform);
    EXPECT_TRUE(hit.collider->sceneObject().HasTag(c.tag));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // Holds because the rays expected to hit all point straight down, so the distance is purely a
    // drop in y.
    EXPECT_NEAR(hit.point.y, c.ray.origin.y - c.distance, 1e-4f);
    // The expected hits are on flat tops or on the highest point of the upright capsule, so the
    // normal points up.
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
}

const Layers kAll = Physics::kAllLayers;
// The ground is never given a layer of its own and is found on layer 0.
const Layers kGroundOnly = Layers::Layer(0);

// Rays from Down start at y = 20, so a distance is 20 minus the height of the surface: the
// restricted box is centred at 0.5 and one metre tall, its top is at 1, and the ray travels 19.
// The trigger's top at 2 gives 18. TooShort ends at 19.5, half a metre above the ground.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsCastRayCases,
    ::testing::Values(RayCase{"Ground", PhysicsCastRay::Down(20, 20), Physics::kInfinity, kAll, true, "ground",
                              "ground", 20, "Untagged"},
                      RayCase{"TaggedBox", PhysicsCastRay::Down(0, 10), Physics::kInfinity, kAll, true, "restricted",
                              "restricted", 19, "RestrictedArea"},
                      RayCase{"BoxOutsideTheMask", PhysicsCastRay::Down(0, 10), Physics::kInfinity, kGroundOnly, true,
                              "ground", "ground", 20, "Untagged"},
                      RayCase{"EmptyMask", PhysicsCastRay::Down(0, 10), Physics::kInfinity, 0, true, "", "", 0, ""},
                      RayCase{"TooShort", PhysicsCastRay::Down(20, 20), 19.5f, kAll, true, "", "", 0, ""},
                      RayCase{"Trigger", PhysicsCastRay::Down(10, 0), Physics::kInfinity, kAll, true, "trigger",
                              "trigger", 18, "Untagged"},
                      RayCase{"TriggersIgnored", PhysicsCastRay::Down(10, 0), Physics::kInfinity, kAll, false, "ground",
                              "ground", 20, "Untagged"},
                      RayCase{"VolumeUnderAMovingBody", PhysicsCastRay::Down(-10, 0), Physics::kInfinity,
                              1 << kUnitLayer | kGroundOnly, true, "body", "rig", 18, "Untagged"},
                      RayCase{"PointingAway", Ray{{0, 20, 10}, {0, 1, 0}}, Physics::kInfinity, kAll, true, "", "", 0,
                              ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsCastRay, VolumesFollowTheirObjectsAtTheFixedStep) {
    SceneObject& box = Named("restricted");
    const Ray ray = Down(30, 30);
    // Shows that only the ground is here before the box arrives.
    EXPECT_EQ(HitName(ray), "ground");

    // Moved, grown and given another layer: rays see the change from the next fixed step on.
    box.transform().SetPosition({30, 0.5f, 30});
    box.transform().SetLocalScale({1, 3, 1});
    EXPECT_EQ(HitName(ray), "ground") << "not before the step";
    engine.RunFrame();
    RayHit hit;
    ASSERT_TRUE(Physics::CastRay(ray, hit, Physics::kInfinity, 1 << kAreaLayer));
    // Half of three metres above 0.5 puts the top at y = 2, and 20 - 2 = 18.
    EXPECT_NEAR(hit.distance, 18, 1e-4f) << "the box is three metres tall around y = 0.5";

    box.SetLayer(kUnitLayer);
    engine.RunFrame();
    // The mask leaves out the ground, so once the box has changed layer nothing is left to hit.
    EXPECT_FALSE(Physics::CastRay(ray, hit, Physics::kInfinity, 1 << kAreaLayer));
    EXPECT_EQ(HitName(ray, 1 << kUnitLayer), "restricted");

    // No frame runs after this call: unlike a move, disabling does not wait for the step.
    box.GetComponent<BoxVolume>()->SetEnabled(false);
    EXPECT_EQ(HitName(ray), "ground") << "a disabled collider leaves at once";
}

TEST_F(PhysicsCastRay, KeptHitReadsNullOnceItsVolumeIsDestroyed) {
    RayHit hit;
    ASSERT_TRUE(Physics::CastRay(Down(0, 10), hit));
    world.Destroy(&hit.collider->sceneObject());
    EXPECT_TRUE(hit.collider) << "destruction waits for the end of the frame";
    engine.RunFrame();
    EXPECT_FALSE(hit.collider);
    EXPECT_EQ(hit.transform(), nullptr);
    // With the box gone, the same ray goes on to the ground below it.
    ASSERT_TRUE(Physics::CastRay(Down(0, 10), hit));
    EXPECT_EQ(hit.collider->sceneObject().name(), "ground");
}

TEST_F(PhysicsCastRay, LayersNamesSelectLayers) {
    Layers::SetName(kAreaLayer, "RestrictedArea");
    RayHit hit;
    ASSERT_TRUE(Physics::CastRay(Down(0, 10), hit, Physics::kInfinity, Layers::Mask("RestrictedArea")));
    EXPECT_EQ(hit.collider->sceneObject().name(), "restricted");
    ASSERT_TRUE(Physics::CastRay(Down(0, 10), hit, Physics::kInfinity, Layers::Mask("Default")));
    EXPECT_EQ(hit.collider->sceneObject().name(), "ground");
    // Layer names outlive the fixture's world, so the one set above is replaced before other tests
    // run.
    Layers::SetName(kAreaLayer, "");
}

}  // namespace
}  // namespace engine::physics_tests
