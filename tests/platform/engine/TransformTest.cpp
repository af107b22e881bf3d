/*
 * Checks transform placement and hierarchy in an engine world: conversion between local and world
 * space, reparenting, child order, path lookup and turning to a target. Most expected values
 * follow from one shared parent that moves, turns and scales its children, so a change to that
 * parent changes the numbers in several tests. A separate table of changes to a three-level chain
 * checks that reading a world placement beforehand does not alter what is read after the change.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"

namespace engine {
namespace {

// Compares component by component with a tolerance of 1e-4, since turning through 90 degrees
// leaves small float errors.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct TransformTest : ::testing::Test {
    Engine engine;
    World& world = engine.world();
    // A parent at (10, 0, 0), turned 90 degrees about y and scaled by 2.
    Transform& parent = [this]() -> Transform& {
        // The member is a reference filled by a lambda that uses world, so engine, world and
        // parent must keep this declaration order.
        Transform& t = world.CreateSceneObject("parent").transform();
        t.SetLocalPosition({10, 0, 0});
        t.SetLocalEulerAngles({0, 90, 0});
        t.SetLocalScale({2, 2, 2});
        return t;
    }();
};

TEST_F(TransformTest, WorldPlacementComposesPositionRotationAndScale) {
    Transform& child = world.CreateSceneObject("child", &parent).transform();
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.position(), {12, 0, 0});  // forward of a parent turned 90 degrees is +x, scaled by 2
    ExpectNear(child.forward(), {1, 0, 0});
    child.SetPosition({10, 4, 0});
    // Worked backwards: (10, 4, 0) less the parent's position is (0, 4, 0), the turn about y
    // leaves it alone, and dividing by the scale of 2 gives (0, 2, 0).
    ExpectNear(child.localPosition(), {0, 2, 0});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldOrTheLocalPlacement) {
    struct Case {
        bool worldPositionStays;
        Vector3 position;
        Vector3 localPosition;
    };
    // Keeping the world place gives (2, 0, 0) from the parent, turned back to (0, 0, 2) and halved
    // to (0, 0, 1). Keeping the local place scales (12, 0, 0) to (24, 0, 0), turns it to (0, 0,
    // -24) and adds the parent's (10, 0, 0).
    for (const Case c : {Case{true, {12, 0, 0}, {0, 0, 1}}, Case{false, {10, 0, -24}, {12, 0, 0}}}) {
        Transform& t = world.CreateSceneObject("moved").transform();
        // The object is still a root here, so its local position is (12, 0, 0) as well.
        t.SetPosition({12, 0, 0});
        t.SetParent(&parent, c.worldPositionStays);
        ExpectNear(t.position(), c.position);
        ExpectNear(t.localPosition(), c.localPosition);
    }
    Transform& own = world.CreateSceneObject("own", &parent).transform();
    EXPECT_THROW(parent.SetParent(&own), InvalidOperationError) << "no cycles";
}

TEST_F(TransformTest, ChildrenBySiblingIndexAndByPath) {
    Transform& a = world.CreateSceneObject("a", &parent).transform();
    Transform& b = world.CreateSceneObject("b", &parent).transform();
    Transform& leaf = world.CreateSceneObject("leaf", &b).transform();
    EXPECT_EQ(parent.childCount(), 2);
    EXPECT_EQ(parent.GetChild(1), &b);
    EXPECT_THROW(parent.GetChild(2), IndexOutOfRangeError);
    // Moving b to the front pushes a from index 0 to 1; the parent's child count stays the same.
    b.SetSiblingIndex(0);
    EXPECT_EQ(parent.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    // The path is relative to the transform asked and goes down one child name per slash.
    EXPECT_EQ(parent.Find("b/leaf"), &leaf);
    EXPECT_EQ(parent.Find("a/leaf"), nullptr);
    EXPECT_EQ(leaf.root(), &parent);
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    Transform& t = world.CreateSceneObject("looker").transform();
    t.SetPosition({1, 0, 1});
    t.LookAt({1, 0, -5});
    // The direction is target minus position: (1, 0, -5) - (1, 0, 1) = (0, 0, -6), which has
    // length 1 as (0, 0, -1).
    ExpectNear(t.forward(), {0, 0, -1});
    t.LookAt({4, 0, 1});
    ExpectNear(t.forward(), {1, 0, 0});
    const Quaternion before = t.rotation();
    // Target minus position is zero here and gives no direction, so the old rotation has to be
    // kept.
    t.LookAt(t.position());
    EXPECT_EQ(t.rotation(), before) << "looking at its own place changes nothing";
}

// A three-level chain and a second root to move the leaf under.
struct Chain {
    Transform* top;
    Transform* middle;
    Transform* leaf;
    Transform* elsewhere;
};

// The links are made before the local values are set. The turns, the offsets and the uneven scale
// of the middle make a missed update at one level show up in the leaf's numbers.
Chain MakeChain(World& world) {
    // The middle and the leaf start as null because each is created under a parent that must exist
    // first.
    Chain c{&world.CreateSceneObject("top").transform(), nullptr, nullptr,
            &world.CreateSceneObject("elsewhere").transform()};
    c.middle = &world.CreateSceneObject("middle", c.top).transform();
    c.leaf = &world.CreateSceneObject("leaf", c.middle).transform();
    c.top->SetLocalPosition({5, 0, -2});
    c.top->SetLocalEulerAngles({0, 30, 0});
    c.middle->SetLocalPosition({0, 1, 3});
    c.middle->SetLocalScale({2, 1, 0.5f});
    c.leaf->SetLocalPosition({1, 2, 3});
    c.leaf->SetLocalEulerAngles({10, 0, 45});
    c.elsewhere->SetLocalPosition({-7, 0, 0});
    c.elsewhere->SetLocalEulerAngles({0, -90, 0});
    return c;
}

TEST_F(TransformTest, WorldPlacementFollowsEveryChangeAboveIt) {
    // The leaf's world placement is read before and after the change; it must equal that of a chain that got the
    // same change without ever being read.
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(Chain&);
    };
    const Case cases[] = {
        {.name = "nothing", .change = [](Chain&) {}},
        {.name = "the top moves",
         .change =
             [](Chain& c) {
                 c.top->SetPosition({1, 2, 3});
             }},
        {.name = "the top turns",
         .change =
             [](Chain& c) {
                 c.top->SetLocalEulerAngles({0, -60, 20});
             }},
        {.name = "the middle scales",
         .change =
             [](Chain& c) {
                 c.middle->SetLocalScale({1, 3, 1});
             }},
        {.name = "the middle moves",
         .change =
             [](Chain& c) {
                 c.middle->Translate({0, 0, 4});
             }},
        {.name = "the leaf moves under another parent",
         .change = [](Chain& c) { c.leaf->SetParent(c.elsewhere, false); }},
        {.name = "the middle leaves its parent", .change = [](Chain& c) { c.middle->SetParent(nullptr, false); }},
        {.name = "the leaf turns to look",
         .change =
             [](Chain& c) {
                 c.leaf->LookAt({0, 10, 0});
             }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chain read = MakeChain(world);
        // These reads come before the change on purpose: a placement remembered from here would be
        // wrong after the change unless it is worked out anew.
        const Vector3 before = read.leaf->position();
        (void)read.leaf->rotation();
        (void)read.leaf->worldScale();
        EXPECT_EQ(read.leaf->position(), before) << "reading twice gives the same";
        c.change(read);
        // Built in the same world under the same object names, so the two chains are told apart by
        // their pointers and not by name.
        Chain fresh = MakeChain(world);
        c.change(fresh);
        EXPECT_EQ(read.leaf->position(), fresh.leaf->position());
        EXPECT_EQ(read.leaf->rotation(), fresh.leaf->rotation());
        EXPECT_EQ(read.leaf->worldScale(), fresh.leaf->worldScale());
        EXPECT_EQ(read.leaf->forward(), fresh.leaf->forward());
    }
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    SceneObject& off = world.CreateSceneObject("off");
    off.SetActive(false);
    SceneObject& child = world.CreateSceneObject("child");
    child.transform().SetParent(&off.transform());
    // The object's own flag is untouched by the move; activity in the tree also depends on the
    // inactive parent above it.
    EXPECT_TRUE(child.IsActiveSelf());
    EXPECT_FALSE(child.IsActiveInTree());
}

}  // namespace
}  // namespace engine
