/*
 * Times the drawing of a battle built from the shipped content, with no game logic stepping. One
 * headless engine loads the content and supplies templates; a second holds a world of plain
 * objects that carry only the copied looks, plus a camera. The benchmark builds this scene before
 * its loop, draws it repeatedly into an offscreen framebuffer while timing each frame by hand, and
 * then reports the draw statistics and optionally saves the picture.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/ContentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/effects/MeshAssetCache.h"
#include "platform/engine/effects/MeshLook.h"
#include "platform/engine/effects/WorldSprite.h"
#include "platform/engine/view/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/Framebuffer.h"
#include "tests/support/GlTestContext.h"

namespace render {
namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
const std::string ASSETS = std::string(KARVOLD_SOURCE_DIR) + "/assets";

// What the shipped content looks like, without its behaviour: the stage's and the units' mesh looks copied onto
// plain objects, so that only drawing is measured. The stage is the first one; units stand in blocks on the field,
// the player's half facing the castle and the soldiers' half before it facing them.
class BattlePicture {
public:
    explicit BattlePicture(int units) {
        karvold_app::RegisterContentTypes(engine::TypeRegistry::Instance());
        engine::MeshAssetCache::SetAssetsFolder(ASSETS);
        content_ = std::make_unique<engine::Engine>(engine::EngineOptions{.headless = true});
        auto& database = content_->GetSubsystem<engine::ContentDatabase>();
        // An empty result means the load succeeded; anything in it is treated as a failure.
        if (!database.InFolder(ASSETS).empty())
            throw std::runtime_error("the shipped content does not load");
        const engine::SceneObject* stage = database.FindTemplate("Prefabs/Stages/Stage1");
        const engine::SceneObject* swordsman = database.FindTemplate("Resources/Prefabs/Units/Battle/Swordsman");
        const engine::SceneObject* archer = database.FindTemplate("Resources/Prefabs/Units/Battle/Archer");
        const engine::SceneObject* soldier = database.FindTemplate("Prefabs/Enemies/Soldier");
        if (!stage || !swordsman || !archer || !soldier)
            throw std::runtime_error("a template is missing from the shipped content");

        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.headless = true});
        engine::World& world = engine_->world();
        CopyLook(world, *stage, {}, engine::Quaternion::Identity());
        // An odd count gives the extra unit to the soldiers: 5 units make 2 players and 3
        // soldiers.
        const int players = units / 2;
        for (int i = 0; i < players; ++i) {
            // Rows of 24, 1.2 apart, run from x = -14 to 13.6, and each further row lies towards
            // -z: unit 50 is column 2, row 2, at x = -11.6, z = -0.4.
            const engine::Vector3 at{-14.0f + 1.2f * static_cast<float>(i % 24), 0,
                                     2.0f - 1.2f * static_cast<float>(i / 24)};
            CopyLook(world, i % 3 == 2 ? *archer : *swordsman, at, engine::Quaternion::Identity());
        }
        for (int i = 0; i < units - players; ++i) {
            // Soldiers fill six rows, z = 5 to 11, before the row number wraps, so 144 make one
            // block.
            const engine::Vector3 at{-14.0f + 1.2f * static_cast<float>(i % 24), 0,
                                     5.0f + 1.2f * static_cast<float>(i / 24 % 6)};
            // Each further block is shifted 0.6, half a row: soldier 150 wraps to row 0 at z = 5
            // and ends up at 5.6.
            CopyLook(world, *soldier, at + engine::Vector3{0, 0, static_cast<float>(i / 144) * 0.6f},
                     engine::Quaternion::Euler({0, 180, 0}));
        }
        // The battle camera's first pose in the game scene.
        engine::SceneObject& camera = world.CreateSceneObject("BattleCamera");
        camera.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        camera.transform().SetPosition({0, 30.5f, -26});
        camera.transform().SetRotation(engine::Quaternion::Euler({38, 0, 0}));
        camera.AddComponent<engine::Camera>().SetFieldOfView(45);
    }
    engine::World& world() { return engine_->world(); }

private:
    // Flattens the template: each mesh becomes an object of its own, so its pose is turned about
    // the origin and then moved by `at`. With a half turn about y, a mesh at (1, 0, 2) lands at
    // `at` + (-1, 0, -2).
    static void CopyLook(engine::World& world, const engine::SceneObject& from, engine::Vector3 at,
                         engine::Quaternion turn) {
        for (const auto* mesh : from.FindAllInChildren<engine::MeshLook>(false)) {
            const engine::Transform& t = mesh->transform();
            engine::SceneObject& copy = world.CreateSceneObject(mesh->sceneObject().name());
            copy.transform().SetPosition(at + turn * t.position());
            copy.transform().SetRotation(turn * t.rotation());
            // The copy is given no parent, so the mesh's world scale has to go into its local
            // scale.
            copy.transform().SetLocalScale(t.worldScale());
            auto& renderer = copy.AddComponent<engine::MeshLook>();
            renderer.SetMesh(mesh->mesh());
            renderer.SetColor(mesh->color());
            renderer.SetCastShadows(mesh->castShadows());
            renderer.SetBlobShadow(mesh->blobShadow());
        }
    }

    // Declared before engine_ and so destroyed after it: the copied looks take their meshes from
    // this engine's templates.
    std::unique_ptr<engine::Engine> content_;
    std::unique_ptr<engine::Engine> engine_;
};

void WritePicture(const gl::Framebuffer& target, const std::string& file) {
    const std::vector<std::uint8_t> rows = target.ReadPixels();
    Image image{target.width(), target.height(), {}};
    // OpenGL reads pixels from the bottom row up while the image starts at the top, so rows are
    // copied last to first, four bytes a pixel. At 1280 x 720 the first row copied starts at byte
    // 719 * 1280 * 4 = 3681280.
    for (int y = target.height() - 1; y >= 0; --y)
        image.rgba.insert(image.rgba.end(), rows.begin() + static_cast<std::ptrdiff_t>(y) * target.width() * 4,
                          rows.begin() + static_cast<std::ptrdiff_t>(y + 1) * target.width() * 4);
    PngFile::Write(file, image);
}

// Drawing one 1280 × 720 frame of a battle of N units (half each side) before the first stage's castle until the GPU
// has finished it; the castle's shadow map, drawn in the first frame, is kept as it stands still. Argument: N.
// KARVOLD_BENCH_PICTURE=<file.png> writes the last frame.
void BM_DrawBattle(benchmark::State& state) {
    // Must come before the renderer and the framebuffer: locals are destroyed in reverse, so the
    // context outlives the GL objects they hold.
    testing_support::GlTestContext context;
    if (!context.ok()) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    BattlePicture battle(static_cast<int>(state.range(0)));
    Renderer renderer;
    gl::Framebuffer target = gl::Framebuffer::Color(WIDTH, HEIGHT);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        target.Bind();
        renderer.DrawFrame(battle.world(), {0, 0, WIDTH, HEIGHT});
        // GL calls may return before the GPU has done the work; without this wait the clock would
        // mostly measure the submitting of commands.
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // These are the last frame's figures, not sums over the iterations.
    state.counters["draw_calls"] = renderer.lastStats().drawCalls;
    state.counters["triangles"] = renderer.lastStats().triangles;
    // Read back after the loop, so that saving the picture adds nothing to the measured time.
    if (const char* picture = std::getenv("KARVOLD_BENCH_PICTURE"))
        WritePicture(target, picture);
}
BENCHMARK(BM_DrawBattle)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace render
