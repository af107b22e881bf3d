#pragma once

#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/render/Viewport.h"

namespace render {

class Renderer;
class Window;

// The engine's Draw phase: each frame it is on, the current world is drawn through the renderer into the window's
// picture. Unattached, it draws nothing (headless runs).
class RenderSystem : public engine::Subsystem {
public:
    explicit RenderSystem(engine::Engine& engine) : engine_(engine) {}
    // Both must outlive their use here: attach null before either goes.
    void Attach(Renderer* renderer, const Window* window);
    // Off, frames run without drawing: a screenshot draws only the frame it keeps.
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    // Of the last frame drawn.
    const DrawStats& lastStats() const { return stats_; }
    std::int64_t framesDrawn() const { return framesDrawn_; }

    void Draw() override;

private:
    engine::Engine& engine_;  // whose world is drawn
    Renderer* renderer_ = nullptr;
    const Window* window_ = nullptr;
    bool drawing_ = true;
    DrawStats stats_;
    std::int64_t framesDrawn_ = 0;
};

}  // namespace render
