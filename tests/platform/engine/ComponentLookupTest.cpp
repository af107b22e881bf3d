/*
 * Checks how components are found on an object, below it and above it, and what happens when one
 * is added. The fixture builds a chain of three objects, root, middle and leaf, and the tests hang
 * components on it and compare the pointers that come back. Lookups match derived types and
 * interfaces too, so the results depend on the order of adding and on the depth in the tree.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"

namespace engine {
namespace {

class Marker : public Component {
public:
    void OnCreate() override { awake = true; }
    void OnActivate() override { ++enables; }
    bool awake = false;
    int enables = 0;
};
class Special : public Marker {};

// Members are initialised in the order they are declared: the engine before the world reference,
// and a parent before the child that takes its transform. Reordering them would use objects that
// do not exist yet.
struct ComponentLookupTest : ::testing::Test {
    Engine engine;
    World& world = engine.world();
    SceneObject& root = world.CreateSceneObject("root");
    SceneObject& middle = world.CreateSceneObject("middle", &root.transform());
    SceneObject& leaf = world.CreateSceneObject("leaf", &middle.transform());
};

TEST_F(ComponentLookupTest, OnTheObjectItsChildrenAndItsParents) {
    auto& first = middle.AddComponent<Marker>();
    auto& special = middle.AddComponent<Special>();
    auto& deep = leaf.AddComponent<Special>();

    EXPECT_EQ(middle.GetComponent<Marker>(), &first) << "the first of the type, derived types included";
    EXPECT_EQ(middle.GetComponent<Special>(), &special);
    EXPECT_EQ(middle.GetComponents<Marker>(), (std::vector<Marker*>{&first, &special}));
    // The root has no such component, so the search goes down and meets the middle object before
    // the leaf.
    EXPECT_EQ(root.FindInChildren<Special>(), &special);
    EXPECT_EQ(leaf.FindInParents<Marker>(), &deep) << "the object itself first";
    EXPECT_EQ(leaf.transform().FindInParents<Transform>(), &leaf.transform());
    EXPECT_EQ(root.FindAllInChildren<Special>(), (std::vector<Special*>{&special, &deep}));

    leaf.SetActive(false);
    // Disabling a component does not hide it from lookups. The leaf's object is inactive and drops
    // out, while the disabled one on middle is still counted, which gives 1.
    middle.GetComponent<Special>()->SetEnabled(false);
    EXPECT_EQ(root.FindAllInChildren<Special>().size(), 1u) << "inactive objects are skipped";
    EXPECT_EQ(root.FindAllInChildren<Special>(true).size(), 2u) << "unless asked for";
    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
}

TEST_F(ComponentLookupTest, AddingToAnActiveObjectWakesAndEnablesAtOnce) {
    auto& added = root.AddComponent<Marker>();
    EXPECT_TRUE(added.awake);
    EXPECT_EQ(added.enables, 1);
    SceneObject& template_ = world.CreateTemplateObject("template");
    auto& dormant = template_.AddComponent<Marker>();
    EXPECT_FALSE(dormant.awake) << "templates get no lifecycle calls";
    EXPECT_THROW(root.AddComponent(nullptr), ArgumentNullError);
    EXPECT_THROW(root.SetLayer(32), ArgumentError);
}

// An interface a component may carry beside its engine base.
struct Armoured {
    virtual ~Armoured() = default;
    virtual int Armour() const = 0;
};
// Armoured is no Component, so finding it takes a cast from one base to the other. The two base
// parts may lie at different addresses, which is why the expected pointer is converted with
// static_cast.
class Shield : public Component, public Armoured {
public:
    int Armour() const override { return 3; }
};

TEST_F(ComponentLookupTest, RepeatedLookupsKeepTheirAnswers) {
    auto& marker = root.AddComponent<Marker>();
    auto& shield = middle.AddComponent<Shield>();
    auto& special = leaf.AddComponent<Special>();
    // The second round repeats the same questions, so an answer remembered from the first, a null
    // one included, must still be right.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first lookups" : "repeated");
        EXPECT_EQ(middle.GetComponent<Armoured>(), static_cast<Armoured*>(&shield)) << "through the other base";
        EXPECT_EQ(middle.GetComponent<Armoured>()->Armour(), 3);
        EXPECT_EQ(root.GetComponent<Armoured>(), nullptr);
        EXPECT_EQ(leaf.GetComponent<Marker>(), &special);
        EXPECT_EQ(root.GetComponent<Special>(), nullptr) << "a base is no derived type";
        // The transform is itself a component and comes before the ones added later.
        EXPECT_EQ(root.GetComponents<Component>(), (std::vector<Component*>{&root.transform(), &marker}));
        EXPECT_EQ(root.FindAllInChildren<Component>().size(), 6u) << "three transforms and three of the test's";
    }
}

}  // namespace
}  // namespace engine
