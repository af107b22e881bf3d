/*
 * Checks what World::Clone copies and where the copy ends up. The Link component holds values, an
 * enum and references, registered by name in the type registry, which is how a clone learns of
 * them. The first test clones a two-object template tree and follows references that point inside
 * and outside it; the second clones under a parent and compares placements. Link has to be
 * registered before cloning, so both tests start with that.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {
namespace {

enum class Mood : std::uint8_t { Calm = 0, Angry = 1 };

class Link : public Component {
public:
    // Both tests call this on the same registry instance, so a repeated registration must be
    // accepted. A member left out here is not carried over to a clone.
    static void Register(engine::TypeRegistry& types) {
        types.Register<Link>("CloneTest.Link")
            .Field("_count", &Link::count)
            .Field("_mood", &Link::mood)
            .Field("_self", &Link::self)
            .Field("_sibling", &Link::sibling)
            .Field("_outside", &Link::outside)
            .Field("_list", &Link::list);
    }
    int count = 0;
    Mood mood = Mood::Calm;
    Ref<SceneObject> self;
    Ref<Link> sibling;
    Ref<SceneObject> outside;
    std::vector<Ref<SceneObject>> list;
    int runtimeOnly = 0;  // not a field: a clone starts from the default
};

}  // namespace
}  // namespace engine

// The enum's text names are declared at global scope, so both namespaces close before this and
// reopen after it. The name engine::Mood still reaches the type inside the unnamed namespace.
KARVOLD_ENUM(engine::Mood, {"Calm", 0}, {"Angry", 1});

namespace engine {
namespace {

TEST(Clone, CopiesFieldsRemapsInsideReferencesAndKeepsOutsideOnes) {
    Link::Register(engine::TypeRegistry::Instance());
    Engine engine;
    World& world = engine.world();
    SceneObject& outside = world.CreateSceneObject("outside");
    SceneObject& root = world.CreateTemplateObject("Knight");
    SceneObject& child = world.CreateTemplateObject("Sword", &root.transform());
    child.transform().SetLocalPosition({1, 2, 3});
    child.SetTag("Weapon");
    child.SetLayer(7);
    auto& a = root.AddComponent<Link>();
    auto& b = child.AddComponent<Link>();
    a.count = 5;
    a.mood = Mood::Angry;
    a.self = &root;
    a.sibling = &b;
    a.outside = &outside;
    // One list mixes a reference into the cloned tree with one out of it, so remapping must be
    // decided element by element.
    a.list = {&child, &outside};
    a.runtimeOnly = 9;

    // The source is a template outside the scene, yet its clone is in the scene. The root's name
    // gains the suffix, while the child keeps its own.
    SceneObject& copy = world.Clone(root);
    EXPECT_EQ(copy.name(), "Knight(Clone)");
    EXPECT_TRUE(copy.IsInScene());
    ASSERT_EQ(copy.transform().childCount(), 1);
    SceneObject& copyChild = copy.transform().GetChild(0)->sceneObject();
    EXPECT_EQ(copyChild.name(), "Sword");
    EXPECT_EQ(copyChild.tag(), "Weapon");
    EXPECT_EQ(copyChild.layer(), 7);
    EXPECT_EQ(copyChild.transform().localPosition(), (Vector3{1, 2, 3}));

    auto* ca = copy.GetComponent<Link>();
    ASSERT_NE(ca, nullptr);
    EXPECT_EQ(ca->count, 5);
    EXPECT_EQ(ca->mood, Mood::Angry);
    EXPECT_EQ(ca->self.Get(), &copy);
    EXPECT_EQ(ca->sibling.Get(), copyChild.GetComponent<Link>());
    EXPECT_EQ(ca->outside.Get(), &outside);
    ASSERT_EQ(ca->list.size(), 2u);
    EXPECT_EQ(ca->list[0].Get(), &copyChild);
    EXPECT_EQ(ca->list[1].Get(), &outside);
    EXPECT_EQ(ca->runtimeOnly, 0);

    // Cloning through a component copies the object it sits on, here the child alone, and returns
    // the matching component of the copy.
    auto& typed = world.Clone(b);
    EXPECT_EQ(typed.sceneObject().name(), "Sword(Clone)");
    EXPECT_NE(&typed, &b);
}

TEST(Clone, UnderAParentKeepingTheLocalOrTheWorldPlacement) {
    Link::Register(engine::TypeRegistry::Instance());
    Engine engine;
    World& world = engine.world();
    SceneObject& original = world.CreateTemplateObject("Tower");
    original.transform().SetLocalPosition({1, 0, 0});
    SceneObject& parent = world.CreateSceneObject("Stage");
    parent.transform().SetLocalPosition({0, 0, 5});

    // By default the local position is kept: (1, 0, 0) under a parent at (0, 0, 5) gives the world
    // position (1, 0, 5).
    SceneObject& local = world.Clone(original, &parent.transform());
    EXPECT_EQ(local.transform().parent(), &parent.transform());
    EXPECT_EQ(local.transform().position(), (Vector3{1, 0, 5}));
    // With true the world position (1, 0, 0) is kept instead, so the local z becomes 0 - 5 = -5.
    SceneObject& kept = world.Clone(original, &parent.transform(), true);
    EXPECT_EQ(kept.transform().position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(kept.transform().localPosition(), (Vector3{1, 0, -5}));
}

}  // namespace
}  // namespace engine
