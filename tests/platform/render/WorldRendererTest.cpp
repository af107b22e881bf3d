/*
 * Draws small worlds through the Renderer into a square picture and checks single pixels or the
 * draw statistics. A test builds its world with AddCamera and AddMesh, calls Draw to refresh
 * pixels_, and reads colours with At, which shows the last drawn frame until Draw is called again.
 * Tests with mesh files of their own point MeshAssetCache at a temporary folder and set it back to
 * "assets" at the end, since that setting outlives the test.
 */
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/EffectsTypes.h"
#include "platform/engine/effects/MeshAssetCache.h"
#include "platform/engine/effects/MeshLook.h"
#include "platform/engine/view/Camera.h"
#include "platform/engine/view/ViewTypes.h"
#include "platform/render/gl/Framebuffer.h"
#include "tests/platform/render/RenderedWorldTest.h"
#include "tests/support/TempFolder.h"

namespace render {
namespace {

using engine::Color;
using engine::Vector3;

// One pixel without its alpha. Brightness is the plain sum of the channels, 0 to 765, enough to
// compare surfaces of one hue.
struct Rgb {
    int r, g, b;
    int Brightness() const { return r + g + b; }
};

// Worlds built by each test, a main camera added where it needs one.
class WorldRendererTest : public RenderedWorldTest {
protected:
    // Angles are in degrees. Unrotated, the camera looks along +z, so from z -5 it faces the
    // origin; {90, 0, 0} turns it straight down.
    engine::Camera& AddCamera(Vector3 position, Vector3 euler) {
        engine::SceneObject& object = engine_.world().CreateSceneObject("Camera");
        object.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        object.transform().SetPosition(position);
        object.transform().SetRotation(engine::Quaternion::Euler(euler));
        return object.AddComponent<engine::Camera>();
    }
    // The object has no parent, so its local scale is its size in the world. The returned
    // component belongs to the world and is good until its object is destroyed.
    engine::MeshLook& AddMesh(const std::string& mesh, Vector3 position, Vector3 scale, Color color) {
        engine::SceneObject& object = engine_.world().CreateSceneObject(mesh);
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<engine::MeshLook>();
        renderer.SetMesh(mesh);
        renderer.SetColor(color);
        return renderer;
    }
    void Draw() { pixels_ = DrawFrame(); }
    // x from the left, y from the bottom.
    Rgb At(int x, int y) const {
        // Four bytes a pixel, row by row: (42, 32) starts at (32 * 64 + 42) * 4 = 8360.
        const std::size_t i = (static_cast<std::size_t>(y) * SIZE + static_cast<std::size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }

    // Empty until the first Draw, so At must not be called before it.
    std::vector<std::uint8_t> pixels_;
};

TEST_F(WorldRendererTest, ABoxInFrontOfTheCameraShowsItsColourWhereItIsAndTheSkyElsewhere) {
    const Rgb sky{140, 189, 235};  // the sky colour in bytes
    Draw();                        // no camera: the sky alone
    EXPECT_NEAR(At(32, 32).b, sky.b, 2);

    AddCamera({0, 0, -5}, {0, 0, 0});
    AddMesh("Box", {1, 0, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    Draw();

    // 60 degrees of view at 5 units: the 1-unit box one unit right of centre covers about x 39 .. 45.
    const Rgb box = At(42, 32);
    EXPECT_GT(box.r, 120);
    EXPECT_LT(box.g, 40);
    EXPECT_LT(box.b, 40);
    // Around the box: the picture's centre, a point left of it that a mirrored picture would paint
    // red, one above, one below, and a far corner.
    for (const auto& [x, y] : {std::pair{32, 32}, {25, 32}, {42, 45}, {42, 20}, {5, 60}}) {
        SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
        EXPECT_NEAR(At(x, y).r, sky.r, 2);
        EXPECT_NEAR(At(x, y).b, sky.b, 2);
    }
}

TEST_F(WorldRendererTest, ObjectsOfOnePrimitiveAreOneDrawCallAPass) {
    testing_support::TempFolder assets;
    std::filesystem::create_directories(assets.path() / "Meshes");
    std::ofstream(assets.path() / "Meshes/Unit.mesh.json")
        << R"({"parts": [{"primitive": "Capsule", "takesRendererColor": true}, {"primitive": "Sphere"},
                         {"primitive": "Box", "position": [0.5, 0, 0]}, {"primitive": "Box"}]})";
    engine::MeshAssetCache::SetAssetsFolder(assets.path());
    AddCamera({0, 20, -20}, {45, 0, 0});
    constexpr int COUNT = 300;
    // Rows of 20, boxes and units by turns: i = 47 is a unit at (7, 0, 2). The 150 units add two
    // boxes each to the 150 plain ones, so there are 450 boxes, 150 capsules and 150 spheres to
    // gather into three calls.
    for (int i = 0; i < COUNT; ++i)
        AddMesh(i % 2 == 0 ? "Box" : "Meshes/Unit", {static_cast<float>(i % 20), 0, static_cast<float>(i / 20)},
                {1, 1, 1}, {0.2f, 0.3f, 0.9f, 1});
    // The plane casts nothing, which keeps the shadow pass at three calls while the other passes
    // have four.
    AddMesh("Plane", {}, {50, 1, 50}, {0.4f, 0.6f, 0.3f, 1}).SetCastShadows(false);

    Draw();
    engine::MeshAssetCache::SetAssetsFolder("assets");

    // Casters in the shadow pass: boxes, capsules, spheres; then those and the plane where shadows can fall (the
    // shader that looks them up), and again elsewhere (the one that does not).
    EXPECT_EQ(renderer_->lastStats().drawCalls, 3 + 4 + 4);
    // A box is 12 triangles, so this is 300 boxes drawn twice: few calls must not come from
    // objects left out.
    EXPECT_GT(renderer_->lastStats().triangles, COUNT * 12 * 2);
}

TEST_F(WorldRendererTest, TheShadeDarkensOrBrightensAMeshsOwnColoursAsMuchAsItsPaint) {
    testing_support::TempFolder assets;
    std::filesystem::create_directories(assets.path() / "Meshes");
    std::ofstream(assets.path() / "Meshes/Stone.mesh.json")
        << R"({"parts": [{"primitive": "Box", "color": [0.4, 0.4, 0.4, 1]}]})";
    engine::MeshAssetCache::SetAssetsFolder(assets.path());
    AddCamera({0, 0, -5}, {0, 0, 0});
    // Both boxes should end up the same grey, one from its mesh file under a white renderer
    // colour, the other from the renderer colour alone. They stand 1 unit left and right of
    // centre, near x 22 and 42.
    engine::MeshLook& own = AddMesh("Meshes/Stone", {-1, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    engine::MeshLook& painted = AddMesh("Box", {1, 0, 0}, {1, 1, 1}, {0.4f, 0.4f, 0.4f, 1});
    Draw();
    const int ownWhole = At(22, 32).Brightness();
    const int paintedWhole = At(42, 32).Brightness();
    // A shade replaces the one before it, so 1.5 is measured against the whole brightness and not
    // against the halved one. 0.4 * 1.5 = 0.6 keeps the colour itself below full white.
    for (const float shade : {0.5f, 1.5f}) {
        SCOPED_TRACE(testing::Message() << "shade " << shade);
        own.SetShade(shade);
        painted.SetShade(shade);
        Draw();
        EXPECT_NEAR(At(22, 32).Brightness(), ownWhole * shade, ownWhole * 0.08f);
        EXPECT_NEAR(At(42, 32).Brightness(), paintedWhole * shade, paintedWhole * 0.08f);
    }
    engine::MeshAssetCache::SetAssetsFolder("assets");
}

TEST_F(WorldRendererTest, ABoxShadowsTheGroundOnTheFarSideFromTheSun) {
    // Looking straight down, 10 units of ground across the picture: +x to the right, +z up.
    engine::Camera& camera = AddCamera({0, 20, 0}, {90, 0, 0});
    // The size is half the view's height: 5 gives 10 units over 64 pixels.
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5);
    AddMesh("Plane", {}, {40, 1, 40}, {0.7f, 0.7f, 0.7f, 1});
    engine::MeshLook& box = AddMesh("Box", {0, 2, 0}, {1, 1, 1}, {0.9f, 0.9f, 0.2f, 1});
    Draw();

    // The sun shines towards +x and +z: the box's shadow lies about (1.1, 1.4) off it, 6.4 pixels a unit.
    const Rgb shadowed = At(39, 41);
    // (13 - 32) / 6.4 is about -3 on both axes, on the sunward side of the box, so no shadow
    // reaches it. The box itself covers x and y from about 29 to 35, which leaves (39, 41) on the
    // ground.
    const Rgb open = At(13, 13);
    EXPECT_LT(shadowed.Brightness(), open.Brightness() * 8 / 10);
    EXPECT_NEAR(At(50, 13).Brightness(), open.Brightness(), 6) << "the ground is evenly lit away from the box";

    box.SetCastShadows(false);
    Draw();
    EXPECT_NEAR(At(39, 41).Brightness(), open.Brightness(), 6) << "a box that casts no shadow leaves none";
}

TEST_F(WorldRendererTest, TheShadowMapIsDrawnAgainOnlyWhenACasterOrTheSunsViewOfItChanges) {
    engine::Camera& camera = AddCamera({0, 20, 0}, {90, 0, 0});
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5);
    // With the plane not casting and the sphere below on a blob shadow, the box is the map's only
    // caster. Redrawing the map therefore costs exactly one call, and the counts below tell
    // whether it happened.
    AddMesh("Plane", {}, {40, 1, 40}, {0.7f, 0.7f, 0.7f, 1}).SetCastShadows(false);
    engine::MeshLook& caster = AddMesh("Box", {0, 2, 0}, {1, 1, 1}, {0.9f, 0.9f, 0.2f, 1});
    engine::MeshLook& unit = AddMesh("Sphere", {-3, 0.5f, 3}, {1, 1, 1}, {0.2f, 0.3f, 0.9f, 1});
    unit.SetBlobShadow(true);
    Draw();
    const int withShadowMap = renderer_->lastStats().drawCalls;
    const int open = At(13, 13).Brightness();

    Draw();
    EXPECT_EQ(renderer_->lastStats().drawCalls, withShadowMap - 1) << "the box's shadow draw is left out";
    // Row 36 is about 0.6 units up: inside the shadow, centred 1.4 up, while the box is at z 0,
    // and clear of it once the box has moved to z 1 and the shadow's centre to 2.4.
    EXPECT_LT(At(39, 36).Brightness(), open * 8 / 10) << "the kept map still shadows the ground";

    unit.transform().SetPosition({-2, 0.5f, 3});
    Draw();
    EXPECT_EQ(renderer_->lastStats().drawCalls, withShadowMap - 1) << "a blob caster is not in the map";

    caster.transform().SetPosition({0, 2, 1});
    Draw();
    EXPECT_EQ(renderer_->lastStats().drawCalls, withShadowMap) << "a caster moved";
    EXPECT_LT(At(39, 48).Brightness(), open * 8 / 10) << "the shadow moved with it";
    EXPECT_NEAR(At(39, 36).Brightness(), open, 6) << "the shadow moved with it";

    // A colour doesn't alter the shadow's shape, but any change to a caster that is tested here
    // has the map drawn again.
    caster.SetColor({0.2f, 0.9f, 0.2f, 1});
    Draw();
    EXPECT_EQ(renderer_->lastStats().drawCalls, withShadowMap) << "a caster changed colour";
    camera.transform().SetPosition({4, 20, 0});
    Draw();
    EXPECT_EQ(renderer_->lastStats().drawCalls, withShadowMap) << "the map follows the view";
}

TEST_F(WorldRendererTest, ABlobCasterDarkensTheGroundAroundItsFootAndIsNeitherInNorUnderTheSunsShadow) {
    engine::Camera& camera = AddCamera({0, 20, 0}, {90, 0, 0});
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5);
    AddMesh("Plane", {}, {40, 1, 40}, {0.7f, 0.7f, 0.7f, 1}).SetCastShadows(false);
    // A thin wall 2 units deep standing on the ground, and a caster whose shadow falls on two flat slabs.
    AddMesh("Box", {-3, 1, -3}, {0.1f, 2, 2}, {0.9f, 0.9f, 0.2f, 1}).SetBlobShadow(true);
    // A box 2 units up throws its shadow about (1.1, 1.4) away, so this one, 3 up, throws it about
    // (1.65, 2.1): centred near (4.1, 2.1), it covers both slabs.
    AddMesh("Box", {2.5f, 3, 0}, {4, 0.5f, 1.5f}, {0.9f, 0.9f, 0.2f, 1});
    AddMesh("Box", {2.3f, 0.05f, 2.0f}, {0.8f, 0.1f, 0.8f}, {0.6f, 0.6f, 0.6f, 1}).SetBlobShadow(true);
    engine::MeshLook& receiver = AddMesh("Box", {4.1f, 0.05f, 2.0f}, {0.8f, 0.1f, 0.8f}, {0.6f, 0.6f, 0.6f, 1});
    Draw();
    const int open = At(13, 50).Brightness();
    // A blob caster takes no sun shadow, so making the receiver one for a single frame gives the
    // lit brightness of the same slab at the same pixel. The second Draw is needed to bring
    // pixels_ back to the shadowed scene for the checks below; `open` was read before either.
    const int slabInTheOpen = [&] {
        receiver.SetBlobShadow(true);
        Draw();
        const int lit = At(58, 45).Brightness();
        receiver.SetBlobShadow(false);
        Draw();
        return lit;
    }();

    // 6.4 pixels a unit from (32, 32): the wall stands at (13, 13); half a unit beside it lies within its blob.
    EXPECT_LT(At(16, 13).Brightness(), open * 9 / 10);
    EXPECT_NEAR(At(26, 13).Brightness(), open, 6) << "the blob ends a little past the wall's footprint";
    // About (-1.9, -1.6) on the ground, where the top of the wall, 2 units up, would throw its sun
    // shadow: -3 + 1.1 and -3 + 1.4.
    EXPECT_NEAR(At(20, 22).Brightness(), open, 6) << "no sun shadow falls beyond the blob";
    // Both slabs lie in the caster's shadow, the receiving one darkened by it, the blob caster not.
    EXPECT_NEAR(At(47, 45).Brightness(), slabInTheOpen, 8);
    EXPECT_LT(At(58, 45).Brightness(), slabInTheOpen * 8 / 10);
}

TEST_F(WorldRendererTest, RoundShapesSmallOnScreenTakeACoarserLevelAndAMeshItsBudgetsOne) {
    testing_support::TempFolder assets;
    std::filesystem::create_directories(assets.path() / "Meshes");
    std::ofstream(assets.path() / "Meshes/Ball.mesh.json")
        << R"({"parts": [{"primitive": "Sphere"}], "triangleBudget": 30})";
    engine::MeshAssetCache::SetAssetsFolder(assets.path());
    AddCamera({0, 0, -5}, {0, 0, 0});
    struct Case {
        const char* mesh;
        float distance;
        // The count for the whole frame, which is the mesh's own, as nothing else is in the world.
        int triangles;
    };
    // 64 pixels high at 60 degrees: a unit sphere 2 units away is 28 pixels across, at 5 units 11, at 65 one.
    const Case cases[] = {
        {.mesh = "Sphere", .distance = 2, .triangles = 288},
        {.mesh = "Sphere", .distance = 5, .triangles = 24},
        {.mesh = "Sphere", .distance = 65, .triangles = 8},
        {.mesh = "Meshes/Ball", .distance = 2, .triangles = 24},
        {.mesh = "Meshes/Ball", .distance = 65, .triangles = 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mesh << " at " << c.distance);
        // The camera stands at z -5, so distance 2 puts the mesh at z -3. The ball's budget of 30
        // rules out the 288-triangle level even up close and leaves 24; far away its size on
        // screen still brings it down to 8.
        engine::MeshLook& look = AddMesh(c.mesh, {0, 0, c.distance - 5}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
        look.SetCastShadows(false);
        Draw();
        EXPECT_EQ(renderer_->lastStats().triangles, c.triangles);
        // Gone at once, or the next case would count this mesh too.
        engine_.world().DestroyNow(look.sceneObject());
    }
    engine::MeshAssetCache::SetAssetsFolder("assets");
}

TEST_F(WorldRendererTest, MultisamplingSmoothsEdgesWhereItIsOnAndTheSettingOverridesTheGl) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    // The turn makes the edges slant across pixels, leaving partly covered ones to blend.
    AddMesh("Box", {}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1}).transform().SetRotation(engine::Quaternion::Euler({0, 0, 30}));
    const auto blendedPixels = [&](const char* setting) {
        // The setting has to be in place while the Renderer is constructed, so a new one is made
        // for each value. It is unset right after, to keep it from later renderers.
        setenv("KARVOLD_MSAA", setting, 1);
        renderer_ = std::make_unique<Renderer>();
        unsetenv("KARVOLD_MSAA");
        Draw();
        int blended = 0;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                // The sky's red and blue are 95 apart (140 and 235), well over the 60 that counts
                // as unblended.
                const Rgb p = At(x, y);
                // Neither the sky (blue above red) nor the box's face (red above blue).
                if (std::abs(p.r - p.b) < 60)
                    ++blended;
            }
        return blended;
    };
    EXPECT_EQ(blendedPixels("off"), 0);
    EXPECT_GT(blendedPixels("on"), 20);
    EXPECT_EQ(blendedPixels("sometimes"), blendedPixels("off")) << "an unknown setting leaves it to the GL";
}

}  // namespace
}  // namespace render
