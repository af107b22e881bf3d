#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <optional>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/engine/effects/BlurEffect.h"
#include "platform/engine/view/Camera.h"
#include "platform/render/WorldRenderer.h"
#include "platform/render/gl/Framebuffer.h"
#include "platform/render/ui/BlurPass.h"
#include "platform/render/ui/UiRenderer.h"

namespace render {

namespace {

float BlurAmount() {
    const engine::Camera* camera = engine::Camera::Current();
    if (camera == nullptr)
        return 0;
    const auto* blur = camera->sceneObject().GetComponent<engine::BlurEffect>();
    return blur != nullptr ? blur->DrawnAmount() : 0;
}

void ClearToSky(const Viewport& viewport) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(WorldRenderer::SKY.r, WorldRenderer::SKY.g, WorldRenderer::SKY.b, WorldRenderer::SKY.a);
    glClearDepth(1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

struct Renderer::Impl {
    WorldRenderer world;
    BlurPass blur;
    UiRenderer ui;
    DrawStats stats;
    // The world's picture when it is blurred before the UI goes over it; made at the viewport's size on demand.
    std::optional<gl::Framebuffer> scene;

    void DrawWorld(engine::World& w, const Viewport& viewport, unsigned target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        ClearToSky(viewport);
        world.Draw(w, viewport, target, stats);
    }

    void Blur(const Viewport& viewport, unsigned target, float amount) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        blur.Apply(scene->colorTexture(), scene->width(), scene->height(), amount, viewport, stats);
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() = default;

void Renderer::DrawFrame(engine::World& world, const Viewport& viewport) {
    impl_->stats = {};
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    const auto target = static_cast<unsigned>(bound);
    const float blur = BlurAmount();
    if (blur > 0 && viewport.width > 0 && viewport.height > 0) {
        auto& scene = impl_->scene;
        if (!scene || scene->width() != viewport.width || scene->height() != viewport.height)
            scene = gl::Framebuffer::Color(viewport.width, viewport.height);
        impl_->DrawWorld(world, {0, 0, viewport.width, viewport.height}, scene->id());
        impl_->Blur(viewport, target, blur);
    } else {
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
