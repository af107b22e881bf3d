#pragma once

#include <memory>
#include <string>

#include "app/Session.h"
#include "app/WindowCapture.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace render {
class Renderer;
}

namespace karvold_app {

// A session drawn into a window: the window's events go to the engine before each frame, the engine's Draw phase
// draws the world and its UI into the window. The session's own clock is kept: real in a played run, virtual
// (frame by frame, as headless) for screenshots and tests.
class WindowedGame {
public:
    // The open game, or null with `problem` saying why the window cannot open (no display, no OpenGL 3.3).
    static std::unique_ptr<WindowedGame> Open(const SessionOptions& session, const render::WindowDef& window,
                                              std::string& problem);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // As Session::Begin.
    engine::ContentErrors Begin() { return session_.Begin(); }

    // Takes the window's events, then runs one frame, drawn when `draw`. False, with no frame run, once the window
    // has been asked to close.
    bool RunFrame(bool draw = true);
    // Draws the world as it stands once more, with no frame run: two pictures of one moment, e.g. with an effect on
    // and off, or the picture of a frame that was run undrawn.
    void DrawAgain() {
        renderSystem_.SetDrawing(true);
        renderSystem_.Draw();
    }
    // The picture of the last frame drawn (before Present).
    render::Image Capture() const { return window_->ReadPixels(); }
    void Present() { window_->Present(); }

    Session& session() { return session_; }
    engine::Engine& engine() { return session_.engine(); }
    render::Window& window() { return *window_; }
    const render::RenderSystem& renderSystem() const { return renderSystem_; }

private:
    WindowedGame(const SessionOptions& session, std::unique_ptr<render::Window> window);

    Session session_;
    std::unique_ptr<render::Window> window_;
    // Made in the window's context, and freed before the window.
    std::unique_ptr<render::Renderer> renderer_;
    render::RenderSystem& renderSystem_;
    WindowCapture capture_;
};

}  // namespace karvold_app
