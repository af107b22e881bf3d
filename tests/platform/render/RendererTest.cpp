/*
 * Checks when the renderer may show a kept blurred picture instead of drawing the world again. The
 * tests draw until the picture is kept, move the box behind it, and judge the next frame by its
 * pixels and its draw calls. One call means the kept picture was shown; more than three mean that
 * the world and the blur were drawn. The engine runs one frame in SetUp, before any drawing.
 */
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/BlurEffect.h"
#include "platform/engine/effects/EffectsTypes.h"
#include "platform/engine/effects/MeshLook.h"
#include "platform/engine/view/Camera.h"
#include "platform/engine/view/ViewTypes.h"
#include "platform/render/gl/Framebuffer.h"
#include "tests/platform/render/RenderedWorldTest.h"

namespace render {
namespace {

// A red box before a camera whose blur is at its full amount.
class RendererTest : public RenderedWorldTest {
protected:
    void SetUp() override {
        RenderedWorldTest::SetUp();
        // The return in the base's SetUp leaves only that function, so the skip has to be tested
        // again here; otherwise the set-up would go on for a skipped test.
        if (IsSkipped())
            return;
        engine::SceneObject& camera = engine_.world().CreateSceneObject("Camera");
        camera.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        // Five units back along z from the box, which stands at the origin.
        camera.transform().SetPosition({0, 0, -5});
        camera_ = &camera.AddComponent<engine::Camera>();
        blur_ = &camera.AddComponent<engine::BlurEffect>();
        // The picture is kept only at the full amount; at 0.9 the first test expects fresh frames.
        blur_->SetAmount(1);

        box_ = &engine_.world().CreateSceneObject("Box");
        auto& look = box_->AddComponent<engine::MeshLook>();
        look.SetMesh("Box");
        look.SetColor({0.9f, 0.1f, 0.1f, 1});
        engine_.RunFrame();  // the components come alive, as the blur's switching on and off needs
    }
    std::vector<std::uint8_t> Draw(Viewport viewport = {0, 0, SIZE, SIZE}) { return DrawFrame(viewport); }
    int DrawCalls() const { return renderer_->lastStats().drawCalls; }
    // Changes the world without touching camera, blur or viewport, so it must not by itself cause
    // a redraw under a full blur.
    void MoveBox(float x) { box_->transform().SetPosition({x, 0, 0}); }

    engine::Camera* camera_ = nullptr;
    engine::BlurEffect* blur_ = nullptr;
    engine::SceneObject* box_ = nullptr;
};

TEST_F(RendererTest, AFullBlurThatStandsStillKeepsItsPictureWithoutDrawingTheWorld) {
    const std::vector<std::uint8_t> first = Draw();
    EXPECT_GT(DrawCalls(), 3) << "the world, then the blur";

    MoveBox(1.5f);
    EXPECT_EQ(Draw(), first) << "the world under a blur that stands still is not drawn again";
    EXPECT_EQ(DrawCalls(), 1) << "the kept picture alone";

    // Short of the full amount the blur is rising or falling, and every frame shows the world as it is.
    blur_->SetAmount(0.9f);
    // Drawn with the box at 1.5; the next frame has it at -1.5, so equal pixels would mean an old
    // picture was shown.
    const std::vector<std::uint8_t> rising = Draw();
    MoveBox(-1.5f);
    EXPECT_NE(Draw(), rising);
}

TEST_F(RendererTest, AnyChangeOfTheBlurTheCameraOrTheViewportDrawsTheWorldAgain) {
    // Static because the default initialiser in the local struct below uses it, and a local class
    // cannot use the automatic variables of its function that way.
    static constexpr Viewport FULL{0, 0, SIZE, SIZE};
    struct Case {
        std::string change;
        // Does nothing by default, so a case that changes only the viewport can still be called
        // like the others.
        std::function<void()> make = [] {};
        Viewport still = FULL;  // of the frames before the change
    };
    const std::vector<Case> cases = {
        {.change = "the same amount set again", .make = [this] { blur_->SetAmount(1); }},
        {.change = "the blur off and on before the next frame",
         .make =
             [this] {
                 // Both switches fall between two frames, so comparing the blur's state at the two
                 // draws would show no difference; the switching itself has to count.
                 blur_->SetEnabled(false);
                 blur_->SetEnabled(true);
             }},
        {.change = "the camera moved",
         .make =
             [this] {
                 engine::Transform& camera = camera_->sceneObject().transform();
                 camera.SetPosition(camera.position() + engine::Vector3{0, 0.25f, 0});
             }},
        {.change = "the viewport resized", .still = {0, 0, SIZE, SIZE - 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        MoveBox(0);
        blur_->SetAmount(1);  // the box at 0, whatever the last case kept
        // The first draw makes the picture and the second must show the kept one, which the single
        // draw call confirms.
        Draw(c.still);
        const std::vector<std::uint8_t> still = Draw(c.still);
        ASSERT_EQ(DrawCalls(), 1);
        // The move is not the change under test; it makes a redraw visible in the pixels.
        MoveBox(1.5f);
        c.make();
        // In the first three cases this is the viewport used before; in the last it grows from 56
        // rows to 64.
        const std::vector<std::uint8_t> after = Draw(FULL);
        EXPECT_GT(DrawCalls(), 3);
        EXPECT_NE(after, still) << "the box has moved";
    }
}

}  // namespace
}  // namespace render
