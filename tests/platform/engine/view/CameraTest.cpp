/*
 * Checks how a camera turns pixels into rays and world points into pixels, and back, on a
 * simulated 1080 by 1920 screen. The fixture installs that screen before each test and places
 * cameras from a shared table of poses, so the same geometry is tried unrotated, tilted, rolled
 * and orthographic. Expected values come from the camera's own transform or from plain
 * trigonometry. The remaining tests cover a changing or absent screen, the choice of the current
 * camera, and cloning.
 */
#include "platform/engine/view/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/view/ViewTypes.h"

namespace engine {
namespace {

// Compares axis by axis, so the tolerance bounds each component and not the length of the
// difference.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

float DegreesBetween(Vector3 a, Vector3 b) {
    // Rounding can leave the dot product of two unit vectors slightly beyond 1 or -1, where acos
    // returns NaN; the clamp keeps parallel vectors at 0 degrees.
    const float cosine = Vector3::Dot(a.Normalized(), b.Normalized());
    return std::acos(std::fmin(1.0f, std::fmax(-1.0f, cosine))) * math::kRad2Deg;
}

// A camera placement and kind, for the cases below.
struct Pose {
    const char* name;
    Vector3 position;
    Vector3 euler;
    bool orthographic;
};

// Tests also pick poses by index: 0 is the unrotated camera, 1 the tilted one, 2 the rolled one
// and 3 the orthographic one. Reordering the table changes what those tests check.
const Pose kPoses[] = {
    {"at the origin", {0, 0, 0}, {0, 0, 0}, false},
    {"battle view from above", {0, 18, -12}, {55, 0, 0}, false},
    {"turned and rolled", {-4, 3, 7}, {20, 130, 15}, false},
    {"orthographic from above", {5, 20, 5}, {90, 0, 0}, true},
};

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This runs before each test on a registry obtained through Instance(), so registering the
        // same types repeatedly in one process has to work.
        RegisterViewTypes(engine::TypeRegistry::Instance());
        screen.SetSize(1080, 1920);
        Screen::Use(&screen);
    }
    // Screen holds a pointer to the fixture's member, so it must be cleared before the fixture is
    // destroyed.
    void TearDown() override { Screen::Use(nullptr); }

    // Adds a new object to the fixture's world on each call. Cameras made in a loop therefore pile
    // up until the test ends, which matters to tests that ask for the current camera.
    Camera& MakeCamera(const Pose& pose) {
        SceneObject& go = world.CreateSceneObject(pose.name);
        go.transform().SetPosition(pose.position);
        go.transform().SetRotation(Quaternion::Euler(pose.euler));
        auto& camera = go.AddComponent<Camera>();
        camera.SetOrthographic(pose.orthographic);
        return camera;
    }

    // The engine must be declared before the world reference, because members are initialised in
    // declaration order and the reference is taken from the engine.
    Engine engine;
    World& world = engine.world();
    ScreenState screen;
};

TEST_F(CameraTest, TheCentrePixelsRayGoesAlongTheForwardFromTheNearPlane) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.name);
        const Camera& camera = MakeCamera(pose);
        const Vector3 forward = camera.transform().forward();

        // Half of 1080 by 1920 is (540, 960), the one pixel whose ray has no sideways tilt in
        // either projection.
        const Ray ray = camera.RayThrough({540, 960, 0});

        ExpectNear(ray.direction, forward, 1e-5f, "direction");
        ExpectNear(ray.origin, pose.position + forward * camera.nearClipPlane(), 1e-4f, "origin");
    }
}

TEST_F(CameraTest, ThePixelOriginIsTheBottomLeftCornerAndTheFieldOfViewIsVertical) {
    Camera& camera = MakeCamera(kPoses[0]);
    const float vertical = camera.fieldOfView() / 2;
    // The horizontal half angle follows from the vertical one through tangents, not by scaling the
    // angle: tan(h) = tan(v) * 1080 / 1920.
    const float horizontal = std::atan(std::tan(vertical * math::kDeg2Rad) * 1080.0f / 1920.0f) * math::kRad2Deg;

    // Pixel y = 1920 is the top edge, so its ray leans up from the forward by half the field of
    // view and is 90 minus that from straight up.
    EXPECT_NEAR(DegreesBetween(camera.RayThrough({540, 1920, 0}).direction, Vector3::Up()), 90 - vertical, 1e-3);
    EXPECT_NEAR(DegreesBetween(camera.RayThrough({1080, 960, 0}).direction, Vector3::Right()), 90 - horizontal, 1e-3);
    const Vector3 bottomLeft = camera.RayThrough({0, 0, 0}).direction;
    EXPECT_LT(bottomLeft.x, 0);
    EXPECT_LT(bottomLeft.y, 0);
    EXPECT_GT(bottomLeft.z, 0);

    camera.SetFieldOfView(90);
    // With a field of view of 90 degrees the top edge lies 45 degrees off the forward.
    EXPECT_NEAR(DegreesBetween(camera.RayThrough({540, 1920, 0}).direction, Vector3::Forward()), 45, 1e-3);
}

TEST_F(CameraTest, AnOrthographicCamerasRaysAreParallelAndSpanItsSize) {
    Camera& camera = MakeCamera(kPoses[3]);
    camera.SetOrthographicSize(8);
    const Ray centre = camera.RayThrough({540, 960, 0});
    const Ray top = camera.RayThrough({540, 1920, 0});
    const Ray right = camera.RayThrough({1080, 960, 0});

    ExpectNear(top.direction, centre.direction, 1e-6f, "parallel");
    ExpectNear(top.origin - centre.origin, camera.transform().up() * 8, 1e-4f, "half the height up");
    // The orthographic size is half the visible height. With size 8 the half width is 8 * 1080 /
    // 1920 = 4.5 units.
    ExpectNear(right.origin - centre.origin, camera.transform().right() * (8 * 1080.0f / 1920.0f), 1e-4f,
               "half the width to the right");
}

TEST_F(CameraTest, APointProjectedToTheScreenComesBackAndLiesOnItsRay) {
    const Vector3 points[] = {{0, 0, 10}, {3, -2, 25}, {-6, 0, 4}, {1, 1, 60}};
    for (const Pose& pose : kPoses) {
        const Camera& camera = MakeCamera(pose);
        for (Vector3 local : points) {
            // Points placed in front of the camera, wherever it looks.
            const Vector3 world = camera.transform().TransformPoint(local);
            SCOPED_TRACE(std::string(pose.name) + ", point " + std::to_string(local.x) + " " + std::to_string(local.y) +
                         " " + std::to_string(local.z));

            const Vector3 screenPoint = camera.ToScreenPoint(world);
            EXPECT_NEAR(screenPoint.z, local.z, 1e-3f) << "z is the distance along the forward";
            ExpectNear(camera.FromScreenPoint(screenPoint), world, 2e-3f, "back again");

            const Ray ray = camera.RayThrough(screenPoint);
            const Vector3 toPoint = world - ray.origin;
            // Removing the part of toPoint along the ray leaves the perpendicular offset, whose
            // length is the point's distance from the ray's line. The check after it rules out a
            // point behind the origin, which this distance alone would accept.
            const Vector3 offLine = toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction);
            EXPECT_NEAR(offLine.Magnitude(), 0, 2e-3f) << "the ray through the pixel meets the point";
            EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0);
        }
    }
}

TEST_F(CameraTest, APointStraightAheadIsAtTheScreenCentreAndOneBehindHasNegativeDepth) {
    const Camera& camera = MakeCamera(kPoses[1]);
    const Vector3 ahead = camera.transform().TransformPoint({0, 0, 30});
    ExpectNear(camera.ToScreenPoint(ahead), {540, 960, 30}, 1e-2f, "ahead");
    EXPECT_NEAR(camera.ToScreenPoint(camera.transform().TransformPoint({1, 0, -5})).z, -5, 1e-3f);
}

TEST_F(CameraTest, TheAspectFollowsTheScreen) {
    const Camera& camera = MakeCamera(kPoses[0]);
    EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
    // The camera is not told of the new size, so the aspect has to be read from the screen at each
    // call and not kept from creation.
    screen.SetSize(1920, 1080);
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
    EXPECT_EQ(camera.pixelWidth(), 1920);

    screen.SetSize(0, 0);  // a minimised window
    EXPECT_FLOAT_EQ(camera.aspect(), 1);
    ExpectNear(camera.RayThrough({100, 100, 0}).direction, Vector3::Forward(), 1e-6f, "every point is the centre");

    Screen::Use(nullptr);
    // With no screen installed there is no size to map pixels by, so the call throws. TearDown
    // clears the screen again, which is harmless.
    EXPECT_THROW(camera.RayThrough({0, 0, 0}), InvalidOperationError);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledActiveCameraTagged) {
    EXPECT_EQ(Camera::Current(), nullptr);
    MakeCamera(kPoses[0]);  // untagged
    Camera& disabled = MakeCamera(kPoses[1]);
    disabled.sceneObject().SetTag("MainCamera");
    disabled.SetEnabled(false);
    Camera& inactive = MakeCamera(kPoses[2]);
    inactive.sceneObject().SetTag("MainCamera");
    inactive.sceneObject().SetActive(false);
    // Three cameras exist, yet none qualifies: one lacks the tag, one is disabled and one sits on
    // an inactive object.
    EXPECT_EQ(Camera::Current(), nullptr);

    Camera& main = MakeCamera(kPoses[3]);
    main.sceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Current(), &main);
    inactive.sceneObject().SetActive(true);
    // The reactivated camera was created third and the other candidate fourth, so creation order
    // decides, not which became active last.
    EXPECT_EQ(Camera::Current(), &inactive) << "the first in scene order wins";
}

TEST_F(CameraTest, CloningCopiesTheLens) {
    Camera& camera = MakeCamera(kPoses[0]);
    // Each number set here is different, so a clone that mixed up two fields would fail.
    camera.SetOrthographic(true);
    camera.SetFieldOfView(40);
    camera.SetOrthographicSize(12);
    camera.SetNearClipPlane(1);
    camera.SetFarClipPlane(300);

    const Camera& copy = world.Clone(camera);

    EXPECT_TRUE(copy.orthographic());
    EXPECT_FLOAT_EQ(copy.fieldOfView(), 40);
    EXPECT_FLOAT_EQ(copy.orthographicSize(), 12);
    EXPECT_FLOAT_EQ(copy.nearClipPlane(), 1);
    EXPECT_FLOAT_EQ(copy.farClipPlane(), 300);
    EXPECT_EQ(copy.TypeName(), "Camera");
}

}  // namespace
}  // namespace engine
