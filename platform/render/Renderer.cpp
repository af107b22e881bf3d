/*
 * Draws a frame as world first, UI last, into the framebuffer the caller has bound. DrawFrame
 * notes that framebuffer and takes a BlurredView of the camera and its blur. With no blur the
 * world goes straight to the target; otherwise it goes to an off-screen picture, which is blurred
 * and then drawn to the target. The passes add to one DrawStats, and the blurred picture is reused
 * while its BlurredView still stands.
 */
#include "platform/render/Renderer.h"

#include "platform/render/gl/GlApi.h"

#include <cstdint>
#include <optional>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/effects/BlurEffect.h"
#include "platform/engine/view/Camera.h"
#include "platform/render/WorldRenderer.h"
#include "platform/render/gl/Framebuffer.h"
#include "platform/render/ui/BlurPass.h"
#include "platform/render/ui/UiRenderer.h"

namespace render {

namespace {

void ClearToSky(const Viewport& viewport) {
    // glClear ignores the viewport but obeys the scissor, which keeps the sky off the bars around
    // the picture.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(WorldRenderer::SKY.r, WorldRenderer::SKY.g, WorldRenderer::SKY.b, WorldRenderer::SKY.a);
    gl::ClearDepth(1);
    // glClear leaves depth untouched while depth writes are masked off, as an earlier pass may
    // have left them.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// Everything the blurred picture of a frame depends on besides the world itself. Two frames that agree on it, at
// the full amount, show the same blurred picture as far as the player can tell, so the second can keep the first's.
struct BlurredView {
    const engine::World* world = nullptr;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::BlurEffect> blur;
    std::uint64_t blurChanges = 0;
    float amount = 0;
    engine::Vector3 cameraPosition;
    engine::Quaternion cameraRotation;
    int width = 0;
    int height = 0;

    // Without a camera or a blur it returns early with amount still 0, which sends DrawFrame down
    // the unblurred path.
    static BlurredView Of(const engine::World& world, const Viewport& viewport) {
        BlurredView view;
        view.world = &world;
        view.width = viewport.width;
        view.height = viewport.height;
        engine::Camera* camera = engine::Camera::Current();
        if (camera == nullptr)
            return view;
        view.camera = camera;
        view.cameraPosition = camera->sceneObject().transform().position();
        view.cameraRotation = camera->sceneObject().transform().rotation();
        auto* blur = camera->sceneObject().GetComponent<engine::BlurEffect>();
        if (blur == nullptr)
            return view;
        view.blur = blur;
        view.blurChanges = blur->changes();
        view.amount = blur->DrawnAmount();
        return view;
    }

    // Below full amount nothing stands, so a blur fading in at 0.5 redraws the world each frame.
    // An empty camera or blur reference never matches either.
    bool Stands(const BlurredView& last) const {
        return amount >= 1 && last.amount >= 1 && world == last.world && camera && camera == last.camera && blur &&
               blur == last.blur && blurChanges == last.blurChanges && width == last.width && height == last.height &&
               cameraPosition == last.cameraPosition && cameraRotation == last.cameraRotation;
    }
};

}  // namespace

struct Renderer::Impl {
    WorldRenderer world;
    BlurPass blur;
    UiRenderer ui;
    DrawStats stats;
    // The world's picture when it is blurred before the UI goes over it; made at the viewport's size on demand.
    std::optional<gl::Framebuffer> scene;
    // What the blur pass's kept picture shows; none when it shows nothing worth keeping.
    std::optional<BlurredView> kept;

    void DrawWorld(engine::World& w, const Viewport& viewport, unsigned target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        ClearToSky(viewport);
        world.Draw(w, viewport, target, stats);
    }

    void DrawBlurredWorld(engine::World& w, const Viewport& viewport, unsigned target, const BlurredView& view) {
        if (!kept || !view.Stands(*kept)) {
            // Remade only when the size changes, as a new framebuffer each frame would be
            // wasteful.
            if (!scene || scene->width() != viewport.width || scene->height() != viewport.height)
                scene = gl::Framebuffer::Color(viewport.width, viewport.height);
            // The off-screen picture has no bars, so it starts at 0, 0 even where the viewport is
            // offset; DrawBlurred gets the real viewport.
            DrawWorld(w, {0, 0, viewport.width, viewport.height}, scene->id());
            blur.Blur(scene->colorTexture(), scene->width(), scene->height(), view.amount, stats);
            kept = view;
        }
        // Drawing the scene above bound another framebuffer, so the target has to be bound again.
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        blur.DrawBlurred(viewport, stats);
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() = default;

void Renderer::DrawFrame(engine::World& world, const Viewport& viewport) {
    impl_->stats = {};
    GLint bound = 0;
    // Read before any pass binds a framebuffer of its own, or the caller's target would be lost.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    const auto target = static_cast<unsigned>(bound);
    const BlurredView view = BlurredView::Of(world, viewport);
    if (view.amount > 0 && viewport.width > 0 && viewport.height > 0) {
        impl_->DrawBlurredWorld(world, viewport, target, view);
    } else {
        // The blur is off, so the kept picture ages. Forgetting it makes the next blurred frame
        // draw the world afresh, even from the same camera position.
        impl_->kept.reset();
        impl_->DrawWorld(world, viewport, target);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    impl_->ui.Draw(world, viewport, impl_->stats);
}

const DrawStats& Renderer::lastStats() const {
    return impl_->stats;
}

}  // namespace render
