/*
 * Loads prefabs and data assets into a ContentDatabase and checks the objects that result, the
 * references between them and the exact text of the errors. Content comes from fixture folders,
 * from sources held in memory or from a temporary folder, and both InFolder and Load return the
 * list of errors, empty on success. Sound files become templates that can be found by path and
 * cloned into the scene. A file with an error leaves nothing behind, and files that refer to it
 * fail as well. The database belongs to an Engine, so tests that load several sets of content make
 * an engine for each.
 */
#include "platform/engine/content/ContentDatabase.h"

#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>

#include "platform/engine/Services.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "tests/platform/engine/content/ContentTestTypes.h"
#include "tests/support/TempFolder.h"

namespace engine::content_test {
namespace {

using Lines = std::vector<std::string>;

// Keeps the order of the list, so a comparison also checks the order of the objects.
std::vector<std::string> NamesOf(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const SceneObject* go : objects)
        names.push_back(go->name());
    return names;
}

class ContentDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(engine::TypeRegistry::Instance()); }

    Engine engine;
    // Fetched from the engine above, which therefore has to be declared first.
    ContentDatabase& content = engine.GetSubsystem<ContentDatabase>();
};

TEST_F(ContentDatabaseTest, TemplateGetsEveryKindOfValue) {
    // Comparing with an empty list prints the errors themselves when loading fails, and the assert
    // stops before the lookups below.
    ASSERT_EQ(Texts(content.InFolder(Fixture("project"))), Lines{});
    SceneObject* knight = content.FindTemplate("Resources/Units/Knight");
    ASSERT_NE(knight, nullptr);
    // A template lives in the world but outside the scene; only its clones take part in it.
    EXPECT_FALSE(knight->IsInScene());
    EXPECT_EQ(knight->tag(), "Player");
    EXPECT_EQ(knight->layer(), 8);
    EXPECT_EQ(knight->transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(knight->transform().localRotation(), Quaternion::Euler({0, 90, 0}));
    EXPECT_EQ(knight->transform().localScale(), (Vector3{2, 2, 2}));
    ASSERT_EQ(knight->transform().childCount(), 1);
    SceneObject& sword = knight->transform().GetChild(0)->sceneObject();
    EXPECT_EQ(sword.name(), "Sword");
    // The inactive object and its disabled Marker can still be found, and both flags must come
    // through from the file.
    EXPECT_FALSE(sword.IsActiveSelf());
    auto* swordMarker = sword.GetComponent<Marker>();
    ASSERT_NE(swordMarker, nullptr);
    EXPECT_EQ(swordMarker->_id, 3);
    EXPECT_FALSE(swordMarker->IsEnabled());

    const auto* p = knight->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->_flag);
    EXPECT_EQ(p->_count, -42);
    EXPECT_EQ(p->_speed, 2.5f);
    EXPECT_EQ(p->_precise, 0.125);
    EXPECT_EQ(p->_label, "Sir Knight");
    EXPECT_EQ(p->_stance, Stance::Charge);
    EXPECT_EQ(p->_offset, (Vector2{1, 2}));
    EXPECT_EQ(p->_target, (Vector3{1.5f, -2, 3}));
    EXPECT_EQ(p->_tint, (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    EXPECT_EQ(p->_shade, (Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(p->_counts, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(p->_stances, (std::vector<Stance>{Stance::Guard, Stance::Idle}));

    // References inside the file, to data assets and to other templates.
    EXPECT_EQ(p->_self.Get(), knight);
    EXPECT_EQ(p->_marker.Get(), swordMarker);
    // A null entry keeps its place in the list, so there are two waypoints and the second is
    // empty.
    ASSERT_EQ(p->_waypoints.size(), 2u);
    EXPECT_EQ(p->_waypoints[0].Get(), &sword);
    EXPECT_EQ(p->_waypoints[1].Get(), nullptr);
    auto* health = content.FindAsset<Channel>("Events/Health");
    auto* mana = content.FindAsset<Channel>("Events/Mana");
    ASSERT_NE(health, nullptr);
    // References are compared by address: the field must hold the very object that a lookup by
    // path returns.
    EXPECT_EQ(p->_channel, health);
    EXPECT_EQ(p->_channels, (std::vector<Channel*>{mana, nullptr}));
    SceneObject* archer = content.FindTemplate("Resources/Units/Archer");
    ASSERT_NE(archer, nullptr);
    EXPECT_EQ(p->_prefab.Get(), archer);
    // A reference to a template can land on one of its components, chosen by the type of the
    // field.
    EXPECT_EQ(p->_prefabMarker.Get(), archer->GetComponent<Marker>());
}

// Health and Mana point at each other, so no reading order would let both find their target
// already there. The assets have to exist before their references are filled in.
TEST_F(ContentDatabaseTest, DataAssetsReferToEachOtherInAnyOrder) {
    ASSERT_EQ(Texts(content.InFolder(Fixture("project"))), Lines{});
    auto* health = content.FindAsset<Channel>("Events/Health");
    auto* mana = content.FindAsset<Channel>("Events/Mana");
    ASSERT_NE(health, nullptr);
    ASSERT_NE(mana, nullptr);
    EXPECT_EQ(health->name(), "Health");
    EXPECT_EQ(health->_value, 3);
    EXPECT_EQ(health->_title, "health");
    EXPECT_EQ(health->_next, mana);
    EXPECT_EQ(mana->_next, health);  // read before Health in path order, refers back to it
    EXPECT_EQ(health->_template.Get(), content.FindTemplate("Resources/Units/Knight"));
    EXPECT_EQ(content.FindAsset<OtherAsset>("Events/Health"), nullptr);  // wrong type
    EXPECT_EQ(content.FindAsset<Channel>("Events/Nope"), nullptr);
    EXPECT_EQ(content.LoadedCount(), 7u);  // the animation controller is not this loader's
    // A database that has loaded this folder refuses to load it a second time.
    EXPECT_THROW(content.InFolder(Fixture("project")), InvalidOperationError);
}

TEST_F(ContentDatabaseTest, ClonedTemplatePointsIntoItsClone) {
    ASSERT_EQ(Texts(content.InFolder(Fixture("project"))), Lines{});
    const SceneObject* knight = content.FindTemplate("Resources/Units/Knight");
    ASSERT_NE(knight, nullptr);

    // Cloning copies the whole tree, and references that point inside the tree are turned to the
    // copy's own objects.
    SceneObject& clone = engine.world().Clone(*knight);
    EXPECT_EQ(clone.name(), "Knight(Clone)");
    EXPECT_TRUE(clone.IsInScene());
    SceneObject& sword = clone.transform().GetChild(0)->sceneObject();
    EXPECT_FALSE(sword.IsActiveSelf());
    EXPECT_FALSE(sword.GetComponent<Marker>()->IsEnabled());
    const auto* p = clone.GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_count, -42);
    EXPECT_EQ(p->_self.Get(), &clone);
    EXPECT_EQ(p->_marker.Get(), sword.GetComponent<Marker>());
    EXPECT_EQ(p->_waypoints[0].Get(), &sword);
    // Data assets are shared, not cloned, so the clone holds the same channel as its template.
    EXPECT_EQ(p->_channel, content.FindAsset<Channel>("Events/Health"));
    EXPECT_EQ(p->_prefab.Get(), content.FindTemplate("Resources/Units/Archer"));  // outside the tree: stays
}

// Failure spreads along references: Bad has faults of its own, UsesBad refers to Bad, and Chain
// refers to UsesBad, so all three are dropped.
TEST_F(ContentDatabaseTest, FileWithAnErrorLoadsNothingAndTakesItsDependentsWithIt) {
    const Lines expected = {
        R"(faulty/Events/Chain.asset.json: TestChannel._template: refers to "Prefabs/UsesBad", which failed to load)",
        R"(faulty/Prefabs/Bad.prefab.json: Bad/Sword: Marker._id: expected an integer, got "ten")",
        R"(faulty/Prefabs/Bad.prefab.json: Bad/Sword: Marker._size: unknown field)",
        "faulty/Prefabs/Syntax.prefab.json: bad JSON at line 3, column 18: syntax error while parsing value - "
        "unexpected ','; expected '[', '{', or a literal",
        R"(faulty/Prefabs/UsesBad.prefab.json: UsesBad: Probe._prefab: refers to "Prefabs/Bad", which failed to load)",
        R"(faulty/Prefabs/UsesSyntax.prefab.json: UsesSyntax: Probe._prefab: refers to "Prefabs/Syntax", which )"
        "failed to load",
    };
    // The errors come in path order, not in the order in which one failure causes the next. Bad
    // appears twice because reading goes on after its first faulty field.
    EXPECT_EQ(Texts(content.InFolder(Fixture("faulty"))), expected);

    // Only the sound files stand; the shells of the others are gone from the world.
    EXPECT_EQ(NamesOf(engine.world().TemplateRoots()), Lines{"Good"});
    // The two are the prefab Good and the data asset Fine.
    EXPECT_EQ(content.LoadedCount(), 2u);
    for (const char* path : {"Prefabs/Bad", "Prefabs/UsesBad", "Prefabs/Syntax", "Prefabs/UsesSyntax"})
        EXPECT_EQ(content.FindTemplate(path), nullptr) << path;
    EXPECT_EQ(content.FindAsset<Channel>("Events/Chain"), nullptr);
    const SceneObject* good = content.FindTemplate("Prefabs/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->GetComponent<Probe>()->_channel, content.FindAsset<Channel>("Events/Fine"));
}

// "Twins/Other/Kid" meets one object at each step. The two Kid objects directly under Twins are
// off that path, so they do no harm.
TEST_F(ContentDatabaseTest, ChildrenOfOneNameAreFineWhileNoReferenceGoesThroughThem) {
    ASSERT_EQ(Texts(content.Load({{"Units/Twins.prefab.json",
                                   R"({"name": "Twins", "components": [{"type": "Probe", "fields": {
                                           "_self": {"ref": "Twins/Other/Kid"}}}],
                                       "children": [{"name": "Kid"}, {"name": "Kid"},
                                                    {"name": "Other", "children": [{"name": "Kid"}]}]})"}})),
              Lines{});
    const SceneObject* twins = content.FindTemplate("Units/Twins");
    ASSERT_NE(twins, nullptr);
    ASSERT_EQ(twins->transform().childCount(), 3);
    // Child 2 is Other, and its first child is the Kid that was meant.
    EXPECT_EQ(twins->GetComponent<Probe>()->_self.Get(), &twins->transform().GetChild(2)->GetChild(0)->sceneObject());
}

// One faulty file with its path, its JSON text and the full list of errors it must cause, in
// order.
struct BrokenFile {
    const char* name;
    const char* path;
    std::string text;
    Lines errors;
};

// Wraps a JSON object of Probe fields in a complete prefab, so that a case shows nothing but its
// faulty field. The argument needs its own braces: {"_nope": 1} becomes {"name": "Case",
// "components": [{"type": "Probe", "fields": {"_nope": 1}}]}.
std::string CaseWithProbe(const std::string& fields) {
    return R"({"name": "Case", "components": [{"type": "Probe", "fields": )" + fields + "}]}";
}

// Does without the fixture, because each case needs an engine of its own, and so registers the
// types itself.
TEST(ContentErrors, EachNamesFileObjectAndFieldAndTheFileLoadsNothing) {
    RegisterTestTypes(engine::TypeRegistry::Instance());
    // Sound files loaded beside each faulty one. They serve as targets for its references and must
    // come through its failure unharmed.
    const std::vector<ContentSource> others = {
        {"Events/Health.asset.json", R"({"type": "TestChannel"})"},
        {"Events/Other.asset.json", R"({"type": "OtherAsset"})"},
        {"Units/Plain.prefab.json", R"({"name": "Plain"})"},
    };
    // Load reports a source under "assets/" followed by its path, although nothing is read from
    // disk here.
    const std::string file = "assets/Units/Case.prefab.json: ";
    // An ambiguous path is reported at the step where it splits: in "Case/Kid/Toe" one Kid alone
    // has a Toe, yet the three Kids already make it fail. Component types are checked over the
    // whole tree before any field, so the error in Case/Kid comes before those of its parent. An
    // asset path leaves out the file ending, which is why Events/Health.prefab.json collides with
    // Events/Health.asset.json.
    const BrokenFile cases[] = {
        {"no object at the path",
         "Units/Case.prefab.json",
         CaseWithProbe(R"({"_self": {"ref": "Case/Shield"}})"),
         {file + R"(Case: Probe._self: no object "Case/Shield" in this file)"}},
        {"two children of the name at the end of the path",
         "Units/Case.prefab.json",
         R"({"name": "Case", "components": [{"type": "Probe", "fields": {"_self": {"ref": "Case/Kid"}}}],
             "children": [{"name": "Kid"}, {"name": "Kid"}]})",
         {file + R"(Case: Probe._self: the path "Case/Kid" is ambiguous: 2 objects are at "Case/Kid")"}},
        {"two children of a name on the way",
         "Units/Case.prefab.json",
         R"({"name": "Case", "components": [{"type": "Probe", "fields": {"_waypoints": [{"ref": "Case/Kid/Toe"}]}}],
             "children": [{"name": "Kid", "children": [{"name": "Toe"}]}, {"name": "Kid"}, {"name": "Kid"}]})",
         {file + R"(Case: Probe._waypoints[0]: the path "Case/Kid/Toe" is ambiguous: 3 objects are at "Case/Kid")"}},
        {"no such component in the file",
         "Units/Case.prefab.json",
         CaseWithProbe(R"({"_marker": {"ref": "Case"}})"),
         {file + R"(Case: Probe._marker: "Case" has no component of the field's type (it has Probe))"}},
        {"no such component on the template",
         "Units/Case.prefab.json",
         CaseWithProbe(R"({"_prefabMarker": {"template": "Units/Plain"}})"),
         {file + R"(Case: Probe._prefabMarker: "Units/Plain" has no component of the field's type )"
                 "(it has no components)"}},
        {"no template",
         "Units/Case.prefab.json",
         CaseWithProbe(R"({"_prefab": {"template": "Units/Nope"}})"),
         {file + R"(Case: Probe._prefab: no template "Units/Nope")"}},
        {"a data asset is no template",
         "Units/Case.prefab.json",
         CaseWithProbe(R"({"_prefab": {"template": "Events/Health"}})"),
         {file + R"(Case: Probe._prefab: no template "Events/Health")"}},
        {"no data asset",
         "Units/Case.prefab.json",
         CaseWithProbe(R"({"_channel": {"asset": "Events/Nope"}})"),
         {file + R"(Case: Probe._channel: no data asset "Events/Nope")"}},
        {"data asset of another type",
         "Units/Case.prefab.json",
         CaseWithProbe(R"({"_channel": {"asset": "Events/Other"}})"),
         {file + R"(Case: Probe._channel: "Events/Other" is a OtherAsset, not of the field's type)"}},
        {"list element",
         "Units/Case.prefab.json",
         CaseWithProbe(R"({"_counts": [1, "two"]})"),
         {file + R"(Case: Probe._counts[1]: expected an integer, got "two")"}},
        {"unknown field",
         "Units/Case.prefab.json",
         CaseWithProbe(R"({"_nope": 1})"),
         {file + "Case: Probe._nope: unknown field"}},
        {"unknown component type",
         "Units/Case.prefab.json",
         R"({"name": "Case", "components": [{"type": "Nope"}]})",
         {file + R"(Case: unknown component type "Nope")"}},
        {"data asset type as component",
         "Units/Case.prefab.json",
         R"({"name": "Case", "components": [{"type": "TestChannel"}]})",
         {file + R"(Case: "TestChannel" is not a component type that content can make)"}},
        {"layer out of range",
         "Units/Case.prefab.json",
         R"({"name": "Case", "layer": 40})",
         {file + "Case: layer: expected an integer from 0 to 31, got 40"}},
        {"misspelt key",
         "Units/Case.prefab.json",
         R"({"name": "Case", "postion": [1, 2, 3]})",
         {file + R"(Case: unknown key "postion")"}},
        {"object without a name",
         "Units/Case.prefab.json",
         R"({"tag": "Player"})",
         {file + R"(expected an object {"name": text, ...}, got {"tag":"Player"})"}},
        {"every error of the file",
         "Units/Case.prefab.json",
         R"({"name": "Case", "components": [{"type": "Probe", "fields": {"_count": "x", "_flag": 1}}],
             "children": [{"name": "Kid", "components": [{"type": "Nope"}]}]})",
         {file + R"(Case/Kid: unknown component type "Nope")",
          file + R"(Case: Probe._count: expected an integer, got "x")",
          file + "Case: Probe._flag: expected true or false, got 1"}},
        {"bad JSON",
         "Units/Case.prefab.json",
         "{\"name\": \"Case\",\n  \"tag\": }",
         {file + "bad JSON at line 2, column 10: syntax error while parsing value - unexpected '}'; expected '[', "
                 "'{', or a literal"}},
        {"in-file reference from a data asset",
         "Events/Case.asset.json",
         R"({"type": "TestChannel", "fields": {"_template": {"ref": "Knight"}}})",
         {R"(assets/Events/Case.asset.json: TestChannel._template: no object "Knight" in this file)"}},
        {"unknown data asset type",
         "Events/Case.asset.json",
         R"({"type": "Nope"})",
         {R"(assets/Events/Case.asset.json: unknown data asset type "Nope")"}},
        {"component type as data asset",
         "Events/Case.asset.json",
         R"({"type": "Marker"})",
         {R"(assets/Events/Case.asset.json: "Marker" is not a data asset type that content can make)"}},
        {"asset path taken",
         "Events/Health.prefab.json",
         R"({"name": "Case"})",
         {R"(assets/Events/Health.prefab.json: the asset path "Events/Health" is taken by )"
          "assets/Events/Health.asset.json"}},
    };
    // A new engine per case keeps the templates of one case out of the counts of the next.
    for (const BrokenFile& c : cases) {
        Engine engine;
        ContentDatabase& content = engine.GetSubsystem<ContentDatabase>();
        std::vector<ContentSource> sources = others;
        // The faulty file goes last, after the files it refers to or collides with.
        sources.push_back({c.path, c.text});
        EXPECT_EQ(Texts(content.Load(sources)), c.errors) << c.name;
        // The faulty file adds nothing, and none of the three others is lost with it.
        EXPECT_EQ(content.LoadedCount(), others.size()) << c.name;
        // Plain is the one prefab among the others; the data assets do not show up as template
        // roots.
        EXPECT_EQ(NamesOf(engine.world().TemplateRoots()), Lines{"Plain"}) << c.name;
    }
}

// Glossary is local to this function, so no other code can have provided one; whatever a lookup
// finds must come from the call below.
TEST_F(ContentDatabaseTest, AnAssetWorksWithTheServicesOfItsWorldAndOneMadeInCodeWithTheProcesss) {
    struct Glossary {};
    Glossary handed;
    engine.world().services().Provide(&handed);
    ASSERT_EQ(Texts(content.InFolder(Fixture("project"))), Lines{});
    const auto* loaded = content.FindAsset<Channel>("Events/Health");
    ASSERT_NE(loaded, nullptr);
    // The same address comes back, so the asset reaches the services of the world it was loaded
    // into.
    EXPECT_EQ(loaded->services().Find<Glossary>(), &handed);
    // Made without a world, so the lookup must not find what was handed to this engine's world.
    const Channel madeInCode;
    EXPECT_EQ(madeInCode.services().Find<Glossary>(), nullptr);
}

// Watcher needs its channel and each entry of its list. A field left out gives the same error as
// an explicit null, and a null in the list is reported with its index.
TEST_F(ContentDatabaseTest, ANeededReferenceLeftNullOrUnsetIsAnErrorAndTheFileLoadsNothing) {
    // The first case is complete and must load, which shows that the errors of the others come
    // from the missing reference and not from the rest of the file.
    const struct {
        const char* fields;
        Lines errors;
    } cases[] = {
        {.fields = R"({"_channel": {"asset": "Events/Ping"}, "_watched": [{"ref": "Tower/Post"}]})", .errors = {}},
        {.fields = R"({"_channel": null, "_watched": [{"ref": "Tower/Post"}]})",
         .errors =
             {"/Prefabs/Tower.prefab.json: Tower: Watcher._channel: the game needs this reference, and it is null"}},
        {.fields = R"({"_watched": [{"ref": "Tower/Post"}]})",
         .errors =
             {"/Prefabs/Tower.prefab.json: Tower: Watcher._channel: the game needs this reference, and it is null"}},
        {.fields = R"({"_channel": {"asset": "Events/Ping"}, "_watched": [{"ref": "Tower/Post"}, null]})",
         .errors = {"/Prefabs/Tower.prefab.json: Tower: Watcher._watched[1]: the game needs every entry of this list, "
                    "and this one is null"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        const testing_support::TempFolder folder;
        // An ofstream does not create folders, so they have to exist before the files are written.
        std::filesystem::create_directories(folder.path() / "Events");
        std::filesystem::create_directories(folder.path() / "Prefabs");
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete when InFolder reads them.
        std::ofstream(folder.path() / "Events/Ping.asset.json") << R"({"type": "TestChannel"})";
        std::ofstream(folder.path() / "Prefabs/Tower.prefab.json")
            << R"({"name": "Tower", "components": [{"type": "Marker"}, {"type": "Watcher", "fields": )" << c.fields
            << R"(}], "children": [{"name": "Post", "components": [{"type": "Marker"}]}]})";
        // A new engine brings an empty database; the one of the fixture is not used here.
        Engine fresh;
        ContentDatabase& database = fresh.GetSubsystem<ContentDatabase>();
        Lines expected;
        // Errors start with the last part of the folder's path, which is known only at run time,
        // so the table holds the text from the slash onwards.
        for (const std::string& error : c.errors)
            expected.push_back(folder.path().filename().string() + error);
        EXPECT_EQ(Texts(database.InFolder(folder.path())), expected);
        // The template must exist exactly when no error is expected: one missing reference keeps
        // the whole file out.
        EXPECT_EQ(database.FindTemplate("Prefabs/Tower") != nullptr, c.errors.empty());
    }
}

}  // namespace
}  // namespace engine::content_test
