#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"

namespace engine {
namespace {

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
        Transform& t = world.CreateGameObject("parent").transform();
        t.SetLocalPosition({10, 0, 0});
        t.SetLocalEulerAngles({0, 90, 0});
        t.SetLocalScale({2, 2, 2});
        return t;
    }();
};

TEST_F(TransformTest, WorldPlacementComposesPositionRotationAndScale) {
    Transform& child = world.CreateGameObject("child", &parent).transform();
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.position(), {12, 0, 0});  // forward of a parent turned 90 degrees is +x, scaled by 2
    ExpectNear(child.forward(), {1, 0, 0});
    child.SetPosition({10, 4, 0});
    ExpectNear(child.localPosition(), {0, 2, 0});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldOrTheLocalPlacement) {
    struct Case {
        bool worldPositionStays;
        Vector3 position;
        Vector3 localPosition;
    };
    for (const Case c : {Case{true, {12, 0, 0}, {0, 0, 1}}, Case{false, {10, 0, -24}, {12, 0, 0}}}) {
        Transform& t = world.CreateGameObject("moved").transform();
        t.SetPosition({12, 0, 0});
        t.SetParent(&parent, c.worldPositionStays);
        ExpectNear(t.position(), c.position);
        ExpectNear(t.localPosition(), c.localPosition);
    }
    Transform& own = world.CreateGameObject("own", &parent).transform();
    EXPECT_THROW(parent.SetParent(&own), InvalidOperationError) << "no cycles";
}

TEST_F(TransformTest, ChildrenBySiblingIndexAndByPath) {
    Transform& a = world.CreateGameObject("a", &parent).transform();
    Transform& b = world.CreateGameObject("b", &parent).transform();
    Transform& leaf = world.CreateGameObject("leaf", &b).transform();
    EXPECT_EQ(parent.childCount(), 2);
    EXPECT_EQ(parent.GetChild(1), &b);
    EXPECT_THROW(parent.GetChild(2), IndexOutOfRangeError);
    b.SetSiblingIndex(0);
    EXPECT_EQ(parent.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    EXPECT_EQ(parent.Find("b/leaf"), &leaf);
    EXPECT_EQ(parent.Find("a/leaf"), nullptr);
    EXPECT_EQ(leaf.root(), &parent);
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    Transform& t = world.CreateGameObject("looker").transform();
    t.SetPosition({1, 0, 1});
    t.LookAt({1, 0, -5});
    ExpectNear(t.forward(), {0, 0, -1});
    t.LookAt({4, 0, 1});
    ExpectNear(t.forward(), {1, 0, 0});
    const Quaternion before = t.rotation();
    t.LookAt(t.position());
    EXPECT_EQ(t.rotation(), before) << "looking at its own place changes nothing";
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject& off = world.CreateGameObject("off");
    off.SetActive(false);
    GameObject& child = world.CreateGameObject("child");
    child.transform().SetParent(&off.transform());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
}

}  // namespace
}  // namespace engine
