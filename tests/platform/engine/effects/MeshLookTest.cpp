/*
 * Tests the parsing of mesh files, the checks on the meshes that objects name, and the cloning of
 * a MeshLook. The parser tests pass JSON text straight to MeshAsset::Parse, while the content
 * checks read real files from a temporary folder that the fixture sets as the assets folder. Bad
 * content surfaces in two ways: Parse throws a FormatError, and CheckMeshLooks and CheckMeshFiles
 * return a list that is empty when nothing is wrong.
 */
#include "platform/engine/effects/MeshLook.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/EffectsTypes.h"
#include "platform/engine/effects/MeshAsset.h"
#include "platform/engine/effects/MeshAssetCache.h"
#include "platform/engine/effects/MeshContentCheck.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(MeshAssetTest, PartsReadWithTheirDefaults) {
    // The second part leaves out its scale and the renderer colour flag, which shows their
    // defaults: a scale of one and false. Its colour has three numbers, and the alpha then becomes
    // 1.
    const MeshAsset mesh = MeshAsset::Parse(R"({"parts": [
        {"primitive": "Capsule", "position": [0, 0.9, 0], "rotation": [0, 90, 0], "scale": [0.6, 1.8, 0.6],
         "takesRendererColor": true},
        {"primitive": "Cone", "color": [0.5, 0.5, 0.5]}], "triangleBudget": 120})",
                                            "Meshes/Test.mesh.json");
    ASSERT_EQ(mesh.parts.size(), 2u);
    EXPECT_EQ(mesh.triangleBudget, 120);
    // A budget of 0 is what a file without the field reads as. A file cannot write that 0 itself:
    // the cases of the next test refuse it.
    EXPECT_EQ(MeshAsset::Parse(R"({"parts": [{"primitive": "Box"}]})", "M").triangleBudget, 0) << "no limit";
    EXPECT_EQ(mesh.parts[0].primitive, Primitive::Capsule);
    EXPECT_EQ(mesh.parts[0].position, (Vector3{0, 0.9f, 0}));
    EXPECT_EQ(mesh.parts[0].rotation, (Vector3{0, 90, 0}));
    EXPECT_EQ(mesh.parts[0].scale, (Vector3{0.6f, 1.8f, 0.6f}));
    EXPECT_TRUE(mesh.parts[0].takesRendererColor);
    EXPECT_EQ(mesh.parts[1].scale, Vector3::One());
    EXPECT_EQ(mesh.parts[1].color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(mesh.parts[1].takesRendererColor);
}

TEST(MeshAssetTest, BadFilesNameTheFieldThatIsWrong) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Each text holds a single mistake, so the whole message can be compared. Indexes in the field
    // path count from zero: when the second part lacks its primitive, the message names
    // parts[1].primitive.
    std::vector<Case> cases = {
        {.text = R"({"parts": [{"primitive": "Pyramid"}]})",
         .message = "M.mesh.json: parts[0].primitive: \"Pyramid\" is not a primitive (Box, Sphere, Capsule, Cylinder, "
                    "Cone, Plane)"},
        {.text = R"({"parts": [{"primitive": "Box", "colour": [1, 0, 0]}]})",
         .message = "M.mesh.json: parts[0].colour: unknown field"},
        {.text = R"({"parts": [{"primitive": "Box"}, {"scale": [1, 1, 1]}]})",
         .message = "M.mesh.json: parts[1].primitive: is missing"},
        {.text = R"({"parts": [{"primitive": "Box", "scale": [1, 1]}]})",
         .message = "M.mesh.json: parts[0].scale: expected 3 numbers"},
        {.text = R"({"parts": [{"primitive": "Box", "color": [1, -0.5, 0]}]})",
         .message = "M.mesh.json: parts[0].color[1]: must not be negative"},
        {.text = R"({"parts": [{"primitive": "Box", "position": [0, 1e9, 0]}]})",
         .message = "M.mesh.json: parts[0].position[1]: is out of range"},
        {.text = R"({"parts": []})", .message = "M.mesh.json: parts: expected a list of at least one part"},
        {.text = R"({"parts": [{"primitive": "Box", "takesRendererColor": 1}]})",
         .message = "M.mesh.json: parts[0].takesRendererColor: expected true or false"},
    };
    const std::string budget = "M.mesh.json: triangleBudget: expected a whole number from 1 to 1000000";
    // These values surround the allowed range: 0 and 1000001 lie just outside it, 1.5 is not
    // whole, the quoted 200 is a string, and the last is the largest unsigned 64-bit number, which
    // must not wrap round into something accepted.
    for (const char* value : {"0", "-5", "1.5", "\"200\"", "1000001", "18446744073709551615"})
        cases.push_back({.text = R"({"parts": [{"primitive": "Box"}], "triangleBudget": )" + std::string(value) + "}",
                         .message = budget});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            MeshAsset::Parse(c.text, "M.mesh.json");
            // Without this line a text that parses would pass the test unnoticed.
            ADD_FAILURE() << "parsed";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// Gives each test an assets folder with one valid mesh file in it. The members are built before
// the constructor's body runs, so the temporary folder is there when the body writes to it.
class MeshContentCheckTest : public ::testing::Test {
protected:
    MeshContentCheckTest() {
        RegisterEffectsTypes(engine::TypeRegistry::Instance());
        std::filesystem::create_directories(assets_.path() / "Meshes");
        Write("Meshes/Good.mesh.json", R"({"parts": [{"primitive": "Sphere"}]})");
        MeshAssetCache::SetAssetsFolder(assets_.path());
    }
    // The assets folder is set through a static call and would outlast the fixture, so it is set
    // back before the temporary folder is deleted.
    ~MeshContentCheckTest() override { MeshAssetCache::SetAssetsFolder("assets"); }

    void Write(const std::string& file, const std::string& text) { std::ofstream(assets_.path() / file) << text; }
    SceneObject& WithMesh(const std::string& name, const std::string& mesh, Transform* parent) {
        SceneObject& object = engine_.world().CreateSceneObject(name, parent);
        object.AddComponent<MeshLook>().SetMesh(mesh);
        return object;
    }

    testing_support::TempFolder assets_;
    Engine engine_;
};

// Four objects give two errors. "Box" is a primitive and "Meshes/Good" is a file, so both pass.
// The shield is reported although it is inactive, and "box" fails because primitive names are
// matched with their case.
TEST_F(MeshContentCheckTest, UnknownMeshesAreErrorsNamingFileObjectAndField) {
    SceneObject& unit = WithMesh("Unit", "Box", nullptr);
    WithMesh("Body", "Meshes/Good", &unit.transform());
    WithMesh("Shield", "Meshes/Missing", &unit.transform()).SetActive(false);
    WithMesh("Hat", "box", &unit.transform());

    const ContentErrors errors = CheckMeshLooks(unit, "template Unit");

    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].file, "template Unit");
    EXPECT_EQ(errors[0].objectPath, "Unit/Shield");
    EXPECT_EQ(errors[0].field, "MeshLook._mesh");
    // The message gives both readings that failed: the name is no primitive, and no file of that
    // name with .mesh.json added could be used.
    EXPECT_NE(errors[0].message.find("\"Meshes/Missing\" is neither a primitive"), std::string::npos)
        << errors[0].message;
    EXPECT_NE(errors[0].message.find("Missing.mesh.json"), std::string::npos) << errors[0].message;
    EXPECT_EQ(errors[1].objectPath, "Unit/Hat");
}

TEST_F(MeshContentCheckTest, EveryMeshFileIsReadAndABadOneIsNamed) {
    // The fixture's own file must pass first, so that the single error further down can only come
    // from the bad file.
    EXPECT_TRUE(CheckMeshFiles(assets_.path()).empty());
    Write("Meshes/Bad.mesh.json", R"({"parts": [{"primitive": "Cube"}]})");

    const ContentErrors errors = CheckMeshFiles(assets_.path());

    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // file is named relative to the assets folder.
    EXPECT_EQ(errors[0].Text().rfind("Meshes/Bad.mesh.json: parts[0].primitive: \"Cube\" is not a primitive", 0), 0u)
        << errors[0].Text();
}

// The setters move each field away from the value a new MeshLook has, so a clone that was merely
// built afresh would fail the comparisons.
TEST(MeshLookTest, FieldsAreContentAndSurviveCloning) {
    RegisterEffectsTypes(engine::TypeRegistry::Instance());
    Engine engine;
    auto& renderer = engine.world().CreateSceneObject("unit").AddComponent<MeshLook>();
    EXPECT_EQ(renderer.mesh(), "Box");
    EXPECT_TRUE(renderer.castShadows());
    renderer.SetMesh("Meshes/Soldier");
    renderer.SetColor({0.8f, 0.1f, 0.1f, 1});
    renderer.SetCastShadows(false);
    EXPECT_FALSE(renderer.blobShadow());
    renderer.SetBlobShadow(true);

    const auto& copy = engine.world().Clone(renderer);

    EXPECT_EQ(copy.mesh(), "Meshes/Soldier");
    EXPECT_EQ(copy.color(), (Color{0.8f, 0.1f, 0.1f, 1}));
    EXPECT_FALSE(copy.castShadows());
    EXPECT_TRUE(copy.blobShadow());
}

}  // namespace
}  // namespace engine
