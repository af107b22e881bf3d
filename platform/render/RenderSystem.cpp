#include "platform/render/RenderSystem.h"

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace render {

void RenderSystem::Attach(Renderer* renderer, const Window* window) {
    renderer_ = renderer;
    window_ = window;
}

void RenderSystem::Draw() {
    if (!drawing_ || renderer_ == nullptr || window_ == nullptr) {
        return;
    }
    const Viewport viewport = window_->viewport();
    // A minimised window has no picture to draw into.
    if (viewport.width <= 0 || viewport.height <= 0) {
        return;
    }
    // The renderer draws into the framebuffer bound when it is called: the window's, whatever drew before.
    window_->BindFramebuffer();
    renderer_->DrawFrame(engine_.world(), viewport);
    stats_ = renderer_->lastStats();
    ++framesDrawn_;
}

}  // namespace render
