/*
 * Exercises CollisionWorld directly, without scene objects. The ray and closest-point tests share
 * a stage of named bodies and query it straight after each change, with no step in between. The
 * event tests place or move bodies, call Step and compare the contact events it returns with the
 * expected text. An event reports a change between two steps, so each expectation depends on the
 * steps taken before it. Remaining tests build their own worlds to check rejected input, contact
 * distance and large numbers of pairs.
 */
#include "platform/engine/physics/CollisionWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Errors.h"

namespace engine::physics {

namespace {

// Absolute, and applied to each component by itself: a tenth of a millimetre for points and
// distances, the bare number for normals.
constexpr float kTolerance = 1e-4f;
constexpr Layers kAllLayers = Layers::Everything();

// Everything not passed in keeps BodyDesc's default, motion included. The tests below count on
// such a body being scenery, which raises no events against other scenery.
BodyDesc Desc(Shape shape, Vector3 position, int layer = 0) {
    BodyDesc desc;
    desc.shape = shape;
    desc.pose.position = position;
    desc.layer = layer;
    return desc;
}

// The capsule spans y from 0 to 2 above the given position. It is kinematic because a pair raises
// events only when at least one side moves.
BodyDesc Unit(Vector3 position) {
    // A unit stands on its feet: the capsule's centre is one metre above the object's origin.
    BodyDesc desc = Desc(Shape::Capsule(0.5f, 2, {0, 1, 0}), position);
    desc.motion = Motion::Kinematic;
    return desc;
}

// Takes half extents, so {1, 1, 1} makes an area two metres wide. Motion stays at the default, so
// an area needs a moving body to enter it before anything is reported.
BodyDesc Trigger(Vector3 position, Vector3 halfExtents) {
    BodyDesc desc = Desc(Shape::Box(halfExtents), position);
    desc.isTrigger = true;
    return desc;
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// A stage with one body of each kind, far enough apart that each ray below meets only what it aims at.
class CollisionWorldCastRay : public ::testing::Test {
protected:
    void SetUp() override {
        Name("ground", Desc(Shape::Ground(50, 50), {}, 0));
        // Half extents of 1 around y = 1 put the bottom face on the ground and the top face at 2,
        // the height the ray cases expect.
        Name("crate", Desc(Shape::Box({1, 1, 1}), {0, 1, 0}, 5));
        // Added before the nearer one, so the answer cannot come from the order of insertion.
        Name("far", Desc(Shape::Box({0.5f, 0.5f, 0.5f}), {10, 1, 10}, 6));
        // Spans z from 4.5 to 5.5, while the far box spans 9.5 to 10.5. They share layer 6, so a
        // mask cannot tell them apart and only distance decides.
        Name("near", Desc(Shape::Box({0.5f, 0.5f, 0.5f}), {10, 1, 5}, 6));
        Name("area", Trigger({-10, 1, 0}, {1, 1, 1}));
        // Trigger() takes no layer, so it is changed after the body has joined the world.
        world.SetLayer(ids.at("area"), 7);
        Name("ball", Desc(Shape::Sphere(1), {20, 3, 0}, 8));
        // Scaling y by 2 doubles both the capsule's height and its centre offset, so it spans y
        // from 0 to 4. The x and z scales stay 1 and so does the radius of 0.5.
        BodyDesc unit = Unit({-20, 0, 0});
        unit.pose.scale = {1, 2, 1};  // four metres tall, still standing on the ground
        unit.layer = 9;
        Name("unit", unit);
        // The half extent of 2 starts along x. The quarter turn about the forward axis brings it
        // upright, leaving 0.5 along x and a top face at y = 2.
        BodyDesc beam = Desc(Shape::Box({2, 0.5f, 0.5f}), {0, 0, -20}, 10);
        beam.pose.rotation = Quaternion::AngleAxis(90, Vector3::Forward());  // now two metres up and down
        Name("beam", beam);
        // Half height 0.5 and offset 0.5 are both multiplied by 4, so the centre is at 2 and the
        // top at 2 + 2 = 4. Across, the half width becomes 1.
        BodyDesc raised = Desc(Shape::Box({0.5f, 0.5f, 0.5f}, {0, 0.5f, 0}), {0, 0, 20}, 11);
        raised.pose.scale = {2, 4, 2};  // the offset scales too: top face at 4
        Name("raised", raised);
    }

    // User data counts up from 100 in the order of adding, so it differs for each body as long as
    // names are not repeated. A repeated name would overwrite the earlier id and leave that body
    // in the world with no way to look it up.
    void Name(const std::string& name, BodyDesc desc) {
        desc.userData = ids.size() + 100;
        ids[name] = world.Add(desc);
    }

    CollisionWorld world;
    std::map<std::string, BodyId> ids;
};

TEST_F(CollisionWorldCastRay, HitsTheClosestBodyInTheMask) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const Vector3 down{0, -1, 0};
    const Vector3 up{0, 1, 0};
    // For a row without a body the point and normal are not read, so they are left empty.
    struct Case {
        const char* what;
        Ray ray;
        float maxDistance;
        Layers mask;
        bool hitTriggers;
        const char* body;  // nullptr: no hit
        Vector3 point;
        Vector3 normal;
    };
    // Distances follow from the stage. From y = 10 the crate's top at 2 is 8 away, so a limit of
    // 7.9 misses and 8.1 hits. The ball is met 0.6 beside its centre: the height above the centre
    // is sqrt(1 - 0.36) = 0.8, giving y = 3.8 and normal {0.6, 0.8, 0}. Starting from y = 300 must
    // give the same point, which catches precision lost over a long ray. A ray that starts inside
    // the crate does not report it and goes on to the ground.
    const Case cases[] = {
        {"ground from above", {{30, 10, 30}, down}, kInf, kAllLayers, true, "ground", {30, 0, 30}, up},
        {"far above the ground", {{30, 1000, -30}, down}, kInf, kAllLayers, true, "ground", {30, 0, -30}, up},
        {"box on its layer", {{0, 10, 0}, down}, kInf, Layers::Layer(5), true, "crate", {0, 2, 0}, up},
        {"box outside the mask", {{0, 10, 0}, down}, kInf, Layers::Layer(0), true, "ground", {0, 0, 0}, up},
        {"nothing in the mask", {{0, 10, 0}, down}, kInf, Layers::Layer(20), true, nullptr, {}, {}},
        {"closest of two", {{10, 1, 0}, {0, 0, 1}}, kInf, Layers::Layer(6), true, "near", {10, 1, 4.5f}, {0, 0, -1}},
        {"closest of two, from behind",
         {{10, 1, 20}, {0, 0, -1}},
         kInf,
         kAllLayers,
         true,
         "far",
         {10, 1, 10.5f},
         {0, 0, 1}},
        {"too short to reach", {{0, 10, 0}, down}, 7.9f, kAllLayers, true, nullptr, {}, {}},
        {"just long enough", {{0, 10, 0}, down}, 8.1f, kAllLayers, true, "crate", {0, 2, 0}, up},
        {"trigger by default", {{-10, 10, 0}, down}, kInf, kAllLayers, true, "area", {-10, 2, 0}, up},
        {"trigger skipped", {{-10, 10, 0}, down}, kInf, kAllLayers, false, "ground", {-10, 0, 0}, up},
        {"sphere off centre",
         {{20.6f, 10, 0}, down},
         kInf,
         kAllLayers,
         true,
         "ball",
         {20.6f, 3.8f, 0},
         {0.6f, 0.8f, 0}},
        {"sphere from afar",
         {{20.6f, 300, 0}, down},
         kInf,
         kAllLayers,
         true,
         "ball",
         {20.6f, 3.8f, 0},
         {0.6f, 0.8f, 0}},
        {"scaled capsule", {{-20, 10, 0}, down}, kInf, kAllLayers, true, "unit", {-20, 4, 0}, up},
        {"capsule side", {{-25, 2, 0}, {1, 0, 0}}, kInf, kAllLayers, true, "unit", {-20.5f, 2, 0}, {-1, 0, 0}},
        {"rotated box", {{0.3f, 10, -20}, down}, kInf, kAllLayers, true, "beam", {0.3f, 2, -20}, up},
        {"beside the rotated box", {{1.5f, 10, -20}, down}, kInf, kAllLayers, true, "ground", {1.5f, 0, -20}, up},
        {"scaled box with offset", {{0.9f, 10, 20}, down}, kInf, kAllLayers, true, "raised", {0.9f, 4, 20}, up},
        {"starting inside a box", {{0, 1, 0}, down}, kInf, kAllLayers, true, "ground", {0, 0, 0}, up},
        {"off the edge of the ground", {{60, 10, 0}, down}, kInf, kAllLayers, true, nullptr, {}, {}},
        {"unnormalised direction", {{30, 10, 30}, {0, -4, 0}}, kInf, kAllLayers, true, "ground", {30, 0, 30}, up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing is stepped before this cast: bodies have to be found as soon as they are added.
        const std::optional<RayHit> hit = world.CastRay(c.ray, c.maxDistance, c.mask, c.hitTriggers);
        if (!c.body) {
            EXPECT_FALSE(hit);
            continue;
        }
        // Stops the whole test, not just this row, because the lines below dereference the hit.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->body, ids.at(c.body));
        EXPECT_EQ(hit->userData, world.Get(hit->body).userData);
        ExpectNear(hit->point, c.point);
        ExpectNear(hit->normal, c.normal);
        // Distance is in metres along the ray, whatever the direction's length. With direction {0,
        // -4, 0} from y = 10 it must still be 10, not 2.5.
        EXPECT_NEAR(hit->distance, Vector3::Distance(c.ray.origin, c.point), kTolerance);
    }
}

// The nearest point lies on the shape where and as large as it stands: turned, scaled and offset like its body.
TEST_F(CollisionWorldCastRay, TheClosestPointOfABodyLiesOnItsShapeAsPlaced) {
    // For a box the answer is the point clamped to its extents: {3, 5, -3} becomes {1, 2, -1} on
    // the crate, and a point already inside comes back unchanged. For the ball it is one radius
    // from the centre towards the point, z = 0 + 1. For the capsule's side it is x = -20 + 0.5 =
    // -19.5, level with the point.
    const struct {
        const char* what;
        const char* body;
        Vector3 from;
        Vector3 expected;
    } cases[] = {
        {"a box's face", "crate", {3, 1, 0.5f}, {1, 1, 0.5f}},
        {"a box's corner", "crate", {3, 5, -3}, {1, 2, -1}},
        {"inside a box, the point itself", "crate", {0.5f, 0.25f, -0.5f}, {0.5f, 0.25f, -0.5f}},
        {"a turned box's long side, now upright", "beam", {3, 1.5f, -20}, {0.5f, 1.5f, -20}},
        {"the top of a box whose offset scaled", "raised", {0.5f, 10, 20.5f}, {0.5f, 4, 20.5f}},
        {"a sphere", "ball", {20, 3, 5}, {20, 3, 1}},
        {"a stretched capsule's side", "unit", {-17, 2, 0}, {-19.5f, 2, 0}},
        {"a stretched capsule's top", "unit", {-20, 10, 0}, {-20, 4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(world.ClosestPoint(ids.at(c.body), c.from), c.expected);
    }
    // The map still holds the crate's id after this, which is what the next line needs: asking
    // about a body that is gone throws instead of returning some point.
    world.Remove(ids.at("crate"));
    EXPECT_THROW((void)world.ClosestPoint(ids.at("crate"), {}), ArgumentError);
}

// The ray falls through the crate onto the ground, so whichever body is hit tells whether the
// crate takes part. Disabling keeps the id valid and can be undone. Removing is final, and a
// second Remove answers false instead of throwing.
TEST_F(CollisionWorldCastRay, DisabledAndRemovedBodiesAreNotHit) {
    const Ray ray{{0, 10, 0}, {0, -1, 0}};
    world.SetEnabled(ids.at("crate"), false);
    EXPECT_EQ(world.CastRay(ray)->body, ids.at("ground"));
    world.SetEnabled(ids.at("crate"), true);
    EXPECT_EQ(world.CastRay(ray)->body, ids.at("crate"));
    EXPECT_TRUE(world.Remove(ids.at("crate")));
    EXPECT_EQ(world.CastRay(ray)->body, ids.at("ground"));
    EXPECT_FALSE(world.Remove(ids.at("crate")));
}

TEST_F(CollisionWorldCastRay, MovedBodyIsHitWhereItStandsNow) {
    // SetPose replaces the whole pose. The crate had no rotation or scale of its own, so setting
    // the position alone loses nothing.
    Pose pose;
    pose.position = {30, 1, 30};
    world.SetPose(ids.at("crate"), pose);
    // Checks the old place as well as the new one: a body still filed under its former bounds
    // would show up here.
    EXPECT_EQ(world.CastRay({{0, 10, 0}, {0, -1, 0}})->body, ids.at("ground"));
    const auto hit = world.CastRay({{30, 10, 30}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, ids.at("crate"));
    ExpectNear(hit->point, {30, 2, 30});
}

// Turning heard off silences events between bodies that both have it off, but must not hide a body
// from queries.
TEST(CollisionWorld, RaysHitMovingBodiesNobodyHears) {
    CollisionWorld world;
    BodyDesc deaf = Unit({0, 0, 0});
    deaf.heard = false;
    const BodyId unit = world.Add(deaf);
    const Ray towardsUnit{{0, 1, -10}, Vector3::Forward()};
    ASSERT_TRUE(world.CastRay(towardsUnit).has_value());  // the only body there is
    EXPECT_EQ(world.CastRay(towardsUnit)->body, unit);

    // Its front face at z = -5.5 lies between the ray's origin at -10 and the unit, so a heard,
    // still body and an unheard, moving one have to be compared by distance in the same cast.
    const BodyId crate = world.Add(Desc(Shape::Box({0.5f, 0.5f, 0.5f}), {0, 1, -5}));
    EXPECT_EQ(world.CastRay(towardsUnit)->body, crate);
    // From the other side the unit comes first. Its surface is at z = 0.5, which is 10 - 0.5 = 9.5
    // from the origin.
    const auto behind = world.CastRay({{0, 1, 10}, -Vector3::Forward()});
    ASSERT_TRUE(behind.has_value());
    EXPECT_EQ(behind->body, unit);
    EXPECT_NEAR(behind->distance, 9.5f, kTolerance);
    // Switching the flag keeps the same id and leaves the body visible to rays.
    world.SetHeard(unit, true);
    EXPECT_EQ(world.CastRay({{0, 1, 10}, -Vector3::Forward()})->body, unit);
}

TEST(CollisionWorld, RejectsBadBodies) {
    CollisionWorld world;
    // The ground shape is accepted only for a body that stays still, so this one is bad through
    // its motion alone.
    BodyDesc kinematicGround = Desc(Shape::Ground(10, 10), {});
    kinematicGround.motion = Motion::Kinematic;
    // Layers run from 0 to 31, so 32 and -1 sit just outside. The shapes fail on a negative or NaN
    // dimension.
    const BodyDesc bad[] = {
        Desc(Shape::Box({1, 1, 1}), {}, 32), Desc(Shape::Box({1, 1, 1}), {}, -1),
        Desc(Shape::Sphere(-1), {}),         Desc(Shape::Capsule(0.5f, std::numeric_limits<float>::quiet_NaN()), {}),
        Desc(Shape::Box({1, -1, 1}), {}),    kinematicGround,
    };
    for (const BodyDesc& desc : bad) {
        EXPECT_THROW(world.Add(desc), ArgumentError);
    }
    // A rejected body must leave nothing behind in the world.
    EXPECT_EQ(world.BodyCount(), 0u);

    const BodyId box = world.Add(Desc(Shape::Box({1, 1, 1}), {}));
    // The setters apply the same checks as Add to a body that is already in the world.
    EXPECT_THROW(world.SetLayer(box, 40), ArgumentError);
    EXPECT_THROW(world.SetShape(box, Shape::Sphere(-2)), ArgumentError);
    world.Remove(box);
    EXPECT_FALSE(world.Contains(box));
    EXPECT_THROW(world.SetPose(box, {}), ArgumentError);
    EXPECT_THROW(world.Get(box), ArgumentError);
    EXPECT_NE(world.Add(Desc(Shape::Box({1, 1, 1}), {})), box);  // ids are not reused
}

// Records every step's events as text, so that a whole walk reads as one expectation.
class CollisionWorldEvents : public ::testing::Test {
protected:
    // Steps the world once and turns each event into "Type first second". Both bodies must have
    // been added through Add below, or the lookup of their names throws.
    std::vector<std::string> StepAndDescribe() {
        std::vector<std::string> out;
        for (const ContactEvent& e : world.Step()) {
            // Indexed by the numeric value of ContactEventType, so the order has to follow that
            // enum.
            static const char* const kNames[] = {"TriggerEnter", "TriggerExit", "CollisionEnter", "CollisionExit"};
            // Within an event the smaller id comes first. Ids grow in the order of adding, so
            // expected texts name the body added earlier first, whichever of the two moved.
            EXPECT_LT(e.first, e.second);
            // Get throws for an id that has left the world, so this also demands that events name
            // only bodies still present.
            EXPECT_EQ(e.firstUserData, world.Get(e.first).userData);
            EXPECT_EQ(e.secondUserData, world.Get(e.second).userData);
            out.push_back(std::string(kNames[static_cast<int>(e.type)]) + " " + names.at(e.first) + " " +
                          names.at(e.second));
        }
        return out;
    }

    // User data is taken from the number of names before this one is stored, so it starts at 1000
    // and differs for each body.
    BodyId Add(const std::string& name, BodyDesc desc) {
        desc.userData = 1000 + names.size();
        const BodyId id = world.Add(desc);
        names[id] = name;
        return id;
    }

    void MoveTo(BodyId id, Vector3 position) {
        // Starts from the current pose so that rotation and scale survive the move.
        Pose pose = world.Get(id).pose;
        pose.position = position;
        world.SetPose(id, pose);
    }

    // Walks the body along x and returns, per step, what happened (steps without events are left out).
    std::map<int, std::vector<std::string>> Walk(BodyId id, float fromX, float toX, float stepX) {
        std::map<int, std::vector<std::string>> log;
        int step = 0;
        // The margin on toX lets the last position be visited even if adding stepX repeatedly has
        // rounded slightly above it. Step 0 is the starting position itself, and y and z are
        // forced to 0 throughout.
        for (float x = fromX; x <= toX + 1e-4f; x += stepX, ++step) {
            MoveTo(id, {x, 0, 0});
            auto events = StepAndDescribe();
            if (!events.empty())
                log[step] = events;
        }
        return log;
    }

    CollisionWorld world;
    // Keyed by id, so it has to be cleared whenever the world is replaced: a new world's ids have
    // nothing to do with the old ones.
    std::map<BodyId, std::string> names;
};

TEST_F(CollisionWorldEvents, UnitWalkingThroughAnAreaEntersOnceAndLeavesOnce) {
    Add("ground", Desc(Shape::Ground(50, 50), {}));
    Add("area", Trigger({0, 1, 0}, {1, 1, 1}));
    const BodyId unit = Add("unit", Unit({-5, 0, 0}));

    // The capsule (radius 0.5) reaches the area (half width 1) past x = -1.5 and leaves it past x = 1.5.
    const auto log = Walk(unit, -5, 5, 0.25f);
    // Step n stands at x = -5 + 0.25n, so step 14 is at -1.5. Step 26 is at 1.5 and still touches,
    // which puts the exit at step 27. The ground is met at step 0 and never left, so it adds one
    // event and no more.
    const std::map<int, std::vector<std::string>> expected = {
        {0, {"CollisionEnter ground unit"}},
        {14, {"TriggerEnter area unit"}},  // x = -1.5: touching counts
        {27, {"TriggerExit area unit"}},   // x = 1.75
    };
    EXPECT_EQ(log, expected);
}

TEST_F(CollisionWorldEvents, UnitWalkingIntoAWallCollidesOnce) {
    const BodyId unit = Add("unit", Unit({-5, 0, 0}));
    Add("wall", Desc(Shape::Box({1, 2, 3}), {0, 2, 0}));

    // Goes on to x = 0, deep inside the wall. Staying in contact must not raise another event
    // however far the bodies overlap.
    const auto log = Walk(unit, -3, 0, 0.5f);
    const std::map<int, std::vector<std::string>> expected = {{3, {"CollisionEnter unit wall"}}};  // x = -1.5
    EXPECT_EQ(log, expected);
    MoveTo(unit, {-5, 0, 0});
    EXPECT_EQ(StepAndDescribe(), std::vector<std::string>{"CollisionExit unit wall"});
}

// Contact is judged by the distance between surfaces. Each pair of shapes is placed so that this
// distance is exactly the given gap, which checks the narrow test for that pair apart from the
// others.
TEST(CollisionWorldTouching, EveryPairOfShapesTouchesWithinTheContactDistance) {
    // The distance from the centre to a vertical edge of a box with half extents of 1. Turned by
    // 45 degrees, that edge points along x.
    const float root2 = std::sqrt(2.0f);
    const Vector3 diagonal = Vector3{1, 1, 1}.Normalized();
    const Quaternion lying = Quaternion::AngleAxis(90, Vector3::Forward());  // a capsule along X
    const Quaternion turned = Quaternion::AngleAxis(45, Vector3::Up());      // a box with an edge towards +X
    auto at = [](Shape shape, Vector3 position, Quaternion rotation = {}) {
        BodyDesc desc;
        desc.shape = shape;
        desc.pose.position = position;
        desc.pose.rotation = rotation;
        return desc;
    };
    // Each case places a moving body `gap` away from a still one.
    struct Case {
        const char* what;
        // Builds the body for a gap; a negative gap pushes it into the still one.
        std::function<BodyDesc(float gap)> moving;
        BodyDesc still;
    };
    const Case cases[] = {
        {"sphere, sphere",
         [&](float g) {
             // The two radii add up to 1.5, so anything beyond that is the gap.
             return at(Shape::Sphere(0.5f), {1.5f + g, 0, 0});
         },
         at(Shape::Sphere(1), {})},
        {"sphere under a lying capsule",
         [&](float g) {
             // The lying capsule reaches 0.5 down and the sphere 0.5 up, so they meet with centres
             // 1 apart.
             return at(Shape::Sphere(0.5f), {0, -1 - g, 0});
         },
         at(Shape::Capsule(0.5f, 3), {}, lying)},
        {"capsule beside a capsule",
         [&](float g) {
             // Raising it by 0.3 leaves the straight sides facing each other, so only the x
             // distance counts: 0.5 + 0.5.
             return at(Shape::Capsule(0.5f, 2), {1 + g, 0.3f, 0});
         },
         at(Shape::Capsule(0.5f, 2), {})},
        {"capsule across a lying capsule",
         [&](float g) {
             // The upright capsule is 2 tall and reaches 1 down, the lying one reaches 0.5 up, so
             // they meet at 1.5.
             return at(Shape::Capsule(0.5f, 2), {0.2f, 1.5f + g, 0});
         },
         at(Shape::Capsule(0.5f, 3), {}, lying)},
        {"sphere at a box corner",
         [&](float g) {
             // Moving out along the diagonal keeps the corner itself the closest point of the box.
             return at(Shape::Sphere(0.5f), Vector3{1, 1, 1} + diagonal * (0.5f + g));
         },
         at(Shape::Box({1, 1, 1}), {})},
        {"capsule at a turned box's edge",
         [&](float g) {
             // The edge is at x = 1.414 and the capsule's side 0.5 before its axis. At y = 0.5 the
             // straight part overlaps the box's height, so the edge is met by the side and not by
             // a round end.
             return at(Shape::Capsule(0.5f, 2), {root2 + 0.5f + g, 0.5f, 0});
         },
         at(Shape::Box({1, 1, 1}), {}, turned)},
        // Slanted across the box's top front edge: the closest point lies inside the segment, not at an end.
        {"capsule slanted over a box edge",
         [&](float g) {
             const Quaternion slant = Quaternion::AngleAxis(120, Vector3::Right());
             // Turning {0, 0, -1} by 120 degrees gives about {0, 0.87, 0.5}, up and forward from
             // the edge at y = 1, z = 1. Moving the centre along it changes the gap one for one.
             const Vector3 out = slant * Vector3{0, 0, -1};  // square to the capsule, away from the box
             return at(Shape::Capsule(0.5f, 3), Vector3{0, 1, 1} + out * (0.5f + g), slant);
         },
         at(Shape::Box({1, 1, 1}), {})},
        {"capsule standing on the ground",
         [&](float g) {
             // Half of the height of 2 is below the centre. Standing off to one side shows that
             // the contact does not depend on the ground's centre.
             return at(Shape::Capsule(0.5f, 2), {7, 1 + g, -3});
         },
         at(Shape::Ground(10, 10), {})},
        {"box face to box face",
         [&](float g) {
             return at(Shape::Box({0.5f, 0.5f, 0.5f}), {1.5f + g, 0.2f, 0});
         },
         at(Shape::Box({1, 1, 1}), {})},
        {"turned box's edge to a box face",
         [&](float g) {
             // The smaller box has half extents of 0.5, so its edge sticks out by 0.5 * 1.414 =
             // 0.707 once turned.
             return at(Shape::Box({0.5f, 0.5f, 0.5f}), {1 + 0.5f * root2 + g, 0, 0}, turned);
         },
         at(Shape::Box({1, 1, 1}), {})},
    };
    struct Gap {
        float gap;
        bool touching;
    };
    // The contact distance lies somewhere between the second and third gap: half a millimetre
    // apart still touches, a centimetre does not. A change of that distance beyond these bounds
    // breaks these cases.
    const Gap gaps[] = {{-0.2f, true}, {0.0005f, true}, {0.01f, false}, {0.5f, false}};
    for (const Case& c : cases) {
        for (const Gap& g : gaps) {
            SCOPED_TRACE(std::string(c.what) + ", gap " + std::to_string(g.gap));
            // A new world for each gap, so the single step can only report a pair that begins.
            CollisionWorld world;
            BodyDesc moving = c.moving(g.gap);
            // Two still bodies would never be paired, and the touching rows would come out empty.
            moving.motion = Motion::Kinematic;
            world.Add(moving);
            world.Add(c.still);
            EXPECT_EQ(world.Step().size(), g.touching ? 1u : 0u);
        }
    }
}

// The bodies overlap one another, the trigger included, yet none of them moves, so no pair is
// formed.
TEST_F(CollisionWorldEvents, SceneryAgainstSceneryIsNeverReported) {
    Add("ground", Desc(Shape::Ground(50, 50), {}));
    Add("wall", Desc(Shape::Box({1, 2, 1}), {0, 1.9f, 0}));  // sunk into the ground
    Add("area", Trigger({0, 1, 0}, {3, 3, 3}));              // around the wall
    EXPECT_TRUE(StepAndDescribe().empty());
}

TEST_F(CollisionWorldEvents, UnitsNobodyHearsMakeNoPairsWithEachOtherUntilOneIsHeard) {
    BodyDesc deaf = Unit({0, 0, 0});
    deaf.heard = false;
    const BodyId a = Add("a", deaf);
    // Reuses the same description, so b is unheard as well. At 0.5 apart the two capsules of
    // radius 0.5 overlap.
    deaf.pose.position = {0.5f, 0, 0};
    const BodyId b = Add("b", deaf);
    Add("area", Trigger({0, 1, 0}, {2, 2, 2}));
    // The area is heard, so both units still enter it.
    EXPECT_EQ(StepAndDescribe(), (std::vector<std::string>{"TriggerEnter a area", "TriggerEnter b area"}));
    // Moving b makes the world look at its pairs again, which must still not turn up the silent
    // one.
    MoveTo(b, {0.4f, 0, 0});
    EXPECT_TRUE(StepAndDescribe().empty());

    // One heard side is enough. The units already overlap and neither moves, so the enter comes
    // from the flag alone.
    world.SetHeard(a, true);
    EXPECT_EQ(StepAndDescribe(), std::vector<std::string>{"CollisionEnter a b"});
    EXPECT_TRUE(StepAndDescribe().empty());
    // From here the a and b pair is unheard again and is dropped without an exit.
    world.SetHeard(a, false);
    MoveTo(b, {5, 0, 0});  // out of the area and away from a: only the heard pair ends out loud
    EXPECT_EQ(StepAndDescribe(), std::vector<std::string>{"TriggerExit b area"});
}

// Events are sorted by first id and then by second, with no grouping by type. Expected lists
// throughout these tests rely on that order.
TEST_F(CollisionWorldEvents, EventsOfOneStepAreOrderedByBodies) {
    const BodyId a = Add("a", Unit({0, 0, 0}));
    Add("west", Trigger({-1, 1, 0}, {1, 1, 1}));
    Add("east", Trigger({1, 1, 0}, {1, 1, 1}));
    const BodyId b = Add("b", Unit({0, 0, 5}));

    const std::vector<std::string> first = {"TriggerEnter a west", "TriggerEnter a east"};
    EXPECT_EQ(StepAndDescribe(), first);
    MoveTo(b, {0, 0, 0.5f});  // into both areas
    MoveTo(a, {0, 0, 10});    // out of both, far from b
    // In order of ids a, west, east, b. Both of a's exits come before b's enters because a has the
    // smallest id, although b was moved first.
    const std::vector<std::string> second = {"TriggerExit a west", "TriggerExit a east", "TriggerEnter west b",
                                             "TriggerEnter east b"};
    EXPECT_EQ(StepAndDescribe(), second);
}

// The unit stands still and the trigger changes size. Its reach along x goes from 1 to 3, past the
// unit's near side at 3 - 0.5 = 2.5.
TEST_F(CollisionWorldEvents, GrowingATriggerReachesAUnitBesideIt) {
    const BodyId area = Add("area", Trigger({0, 1, 0}, {1, 1, 1}));
    Add("unit", Unit({3, 0, 0}));
    EXPECT_TRUE(StepAndDescribe().empty());
    Pose pose = world.Get(area).pose;
    pose.scale = {3, 1, 1};
    world.SetPose(area, pose);
    EXPECT_EQ(StepAndDescribe(), std::vector<std::string>{"TriggerEnter area unit"});
}

TEST_F(CollisionWorldEvents, RemovedOrDisabledBodyLeavesSilently) {
    for (const bool remove : {true, false}) {
        SCOPED_TRACE(remove ? "removed" : "disabled");
        CollisionWorld fresh;
        // Replaces the fixture's world so that the second round starts without bodies or contacts
        // from the first.
        world = std::move(fresh);
        names.clear();
        const BodyId area = Add("area", Trigger({0, 1, 0}, {2, 2, 2}));
        const BodyId unit = Add("unit", Unit({0, 0, 0}));
        Add("other", Unit({0.5f, 0, 0}));
        EXPECT_EQ(StepAndDescribe(), (std::vector<std::string>{"TriggerEnter area unit", "TriggerEnter area other",
                                                               "CollisionEnter unit other"}));
        if (remove) {
            world.Remove(unit);
        } else {
            world.SetEnabled(unit, false);
        }
        // Neither the area nor the other unit is told that the unit left. Its pairs simply vanish.
        EXPECT_TRUE(StepAndDescribe().empty());
        MoveTo(area, {20, 1, 0});  // the other unit still leaves out loud
        EXPECT_EQ(StepAndDescribe(), std::vector<std::string>{"TriggerExit area other"});
        if (!remove) {
            // Coming back counts as new contact, so the unit enters the other one again. The area
            // is 20 m away by now and adds nothing.
            world.SetEnabled(unit, true);
            EXPECT_EQ(StepAndDescribe(), std::vector<std::string>{"CollisionEnter unit other"});
        }
    }
}

TEST_F(CollisionWorldEvents, UnitsShufflingBySmallStepsTouchExactlyWhileTheyMeet) {
    // Steps of 1/16 m, far smaller than the slack of a moving body's broadphase volume: touching is still judged on
    // the bodies where they stand, step by step.
    const BodyId walker = Add("walker", Unit({-3, 0, 0}));
    const BodyId stander = Add("stander", Unit({1.5f, 0, 0}));
    const auto log = Walk(walker, -3, 4, 0.0625f);
    // Step n is at x = -3 + n / 16, and contact lasts while the centres are at most 1 apart. Step
    // 88 is at 2.5, exactly 1 past the stander, so the exit follows at step 89. Sixteenths are
    // exact in binary, so no rounding builds up on the way.
    const std::map<int, std::vector<std::string>> expected = {
        {56, {"CollisionEnter walker stander"}},  // x = 0.5: the capsules (radius 0.5) meet
        {89, {"CollisionExit walker stander"}},   // x = 2.5625
    };
    EXPECT_EQ(log, expected);

    // Side by side, both walk 20 m: they are filed again many times on the way and never stop touching.
    MoveTo(walker, {0.6f, 0, 0});
    ASSERT_EQ(StepAndDescribe(), std::vector<std::string>{"CollisionEnter walker stander"});
    // 320 steps of 1/16 m make 20 m. The pair stays 0.9 apart at the end of each move.
    for (int step = 1; step <= 320; ++step) {
        const float x = 0.0625f * static_cast<float>(step);
        MoveTo(walker, {0.6f + x, 0, 0});
        // Sends the stander off sideways and brings it back before the step. Only the pose at the
        // time of the step counts, so the detour must not raise an exit and an enter.
        MoveTo(stander, {1.5f + x, 0, x});
        MoveTo(stander, {1.5f + x, 0, 0});
        ASSERT_TRUE(StepAndDescribe().empty()) << "step " << step;
    }
    // Drops back by 0.25, making the distance 0.9 + 0.25 = 1.15, just over the two radii. After
    // all that travel a small move must still end the contact.
    MoveTo(walker, {0.6f + 20 - 0.25f, 0, 0});
    EXPECT_EQ(StepAndDescribe(), std::vector<std::string>{"CollisionExit walker stander"});
}

// Sorting and duplicates are checked on 45 units that all touch each other, which makes 45 * 44 /
// 2 = 990 pairs in one step.
TEST(CollisionWorldCrowd, ThousandsOfPairsComeInOrderAndOnce) {
    // Scenery first, so the units' ids run past 255 and the pairs differ in more than their lowest bytes.
    CollisionWorld world;
    for (int i = 0; i < 300; ++i)
        world.Add(Desc(Shape::Box({0.1f, 0.1f, 0.1f}), {100.0f + static_cast<float>(i), 0, 100}));
    std::vector<BodyId> crowd;
    // Offsets stay within 0.06 along x and 0.44 along z, well under the 1 m at which two units
    // touch, so each pair overlaps.
    for (int i = 0; i < 45; ++i)
        crowd.push_back(world.Add(Unit({0.01f * static_cast<float>(i % 7), 0, 0.01f * static_cast<float>(i)})));
    const std::size_t pairs = crowd.size() * (crowd.size() - 1) / 2;

    // The assertion on the size leaves only this lambda, not the test.
    const auto expectOrderedPairs = [&](const std::vector<ContactEvent>& events, ContactEventType type) {
        ASSERT_EQ(events.size(), pairs);
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].type, type);
            if (i > 0) {
                // Strictly less, so a pair reported twice fails just as a pair out of order does.
                EXPECT_TRUE(std::pair(events[i - 1].first, events[i - 1].second) <
                            std::pair(events[i].first, events[i].second))
                    << "event " << i;
            }
        }
    };
    expectOrderedPairs(world.Step(), ContactEventType::CollisionEnter);
    // Everyone shifts by the same 0.05, so distances within the crowd do not change although each
    // body has moved.
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        Pose pose = world.Get(crowd[i]).pose;
        pose.position.x += 0.05f;
        world.SetPose(crowd[i], pose);
    }
    EXPECT_TRUE(world.Step().empty()) << "the crowd shuffled and stays packed";
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        Pose pose = world.Get(crowd[i]).pose;
        // Neighbours are now 3 m apart along x, so all pairs end in the same step.
        pose.position.x = 3.0f * static_cast<float>(i);
        world.SetPose(crowd[i], pose);
    }
    expectOrderedPairs(world.Step(), ContactEventType::CollisionExit);
}

// A pair whose bodies have not changed may keep its last result, but a change on the still side
// alone has to be noticed too.
TEST_F(CollisionWorldEvents, StillPairKeepsTouchingUntilEitherSideChanges) {
    // A unit presses against a wall; between two steps the wall alone changes, or nothing does.
    struct Case {
        const char* name;
        std::function<void(CollisionWorld&, BodyId wall)> change;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {.name = "nothing", .change = [](CollisionWorld&, BodyId) {}, .expected = {}},
        {.name = "the wall moves back",
         .change =
             [](CollisionWorld& w, BodyId wall) {
                 Pose pose;
                 // The wall's near face goes from x = -1 to 2, away from the unit's side at -1.
                 pose.position = {3, 2, 0};
                 w.SetPose(wall, pose);
             },
         .expected = {"CollisionExit unit wall"}},
        {.name = "the wall shrinks",
         .change =
             [](CollisionWorld& w, BodyId wall) {
                 // The near face draws back to x = -0.5 and leaves a gap of 0.5, with the wall's
                 // pose unchanged.
                 w.SetShape(wall, Shape::Box({0.5f, 2, 3}));
             },
         .expected = {"CollisionExit unit wall"}},
        {.name = "the wall leaves and comes back",
         .change =
             [](CollisionWorld& w, BodyId wall) {
                 // Disabling forgets the contact at once, even though no step sees the wall gone.
                 // The pair is therefore reported as entering again, with no exit before it.
                 w.SetEnabled(wall, false);
                 w.SetEnabled(wall, true);
             },
         .expected = {"CollisionEnter unit wall"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollisionWorld fresh;
        world = std::move(fresh);
        names.clear();
        Add("unit", Unit({-1.5f, 0, 0}));
        const BodyId wall = Add("wall", Desc(Shape::Box({1, 2, 3}), {0, 2, 0}));
        ASSERT_EQ(StepAndDescribe(), std::vector<std::string>{"CollisionEnter unit wall"});
        EXPECT_TRUE(StepAndDescribe().empty()) << "still touching, nothing new";
        c.change(world, wall);
        EXPECT_EQ(StepAndDescribe(), c.expected);
        // The change is reported once. A further step with nothing new is silent again.
        EXPECT_TRUE(StepAndDescribe().empty());
    }
}

}  // namespace
}  // namespace engine::physics
