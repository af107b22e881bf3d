#pragma once

#include <memory>

#include "platform/render/Viewport.h"

namespace engine {
class World;
}

namespace render {

// Draws a frame of a world into whatever framebuffer is bound when DrawFrame is called (the window's, or an
// off-screen one for screenshots and tests), within the viewport: the shadow map, the world through
// engine::Camera::Current() (the sky colour alone when there is none), sprites, particles, then the camera's blur when
// it is on, then the UI.
//
// While the camera's blur stands still at its full amount (platform/render/README.md, "A frame"), the world under it
// is not drawn again: the blurred picture of the first such frame is kept and drawn under each frame's UI.
//
// Made and used while an OpenGL 3.3 core context is current; it owns GL objects of that context. Its shaders are
// built when it is made: a GL that cannot build them throws gl::ShaderError from the constructor.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void DrawFrame(engine::World& world, const Viewport& viewport);
    // Draw calls and triangles of the last frame, shadow pass included.
    const DrawStats& lastStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace render
