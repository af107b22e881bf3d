#include "app/WindowedGame.h"

#include "platform/engine/Installed.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/view/InputSystem.h"
#include "platform/render/Renderer.h"

namespace karvold_app {

std::unique_ptr<WindowedGame> WindowedGame::Open(const SessionOptions& session, const render::WindowDef& window,
                                                 std::string& problem) {
    std::unique_ptr<render::Window> opened = render::Window::Open(window, problem);
    if (!opened)
        return nullptr;
    return std::unique_ptr<WindowedGame>(new WindowedGame(session, std::move(opened)));
}

// The window opens before the session so that a run without a display stops before it touches the data folder;
// the session then installs its screen, which the window's size replaces at once.
WindowedGame::WindowedGame(const SessionOptions& session, std::unique_ptr<render::Window> window)
    : session_(session),
      window_(std::move(window)),
      renderer_(std::make_unique<render::Renderer>()),
      renderSystem_(session_.engine().GetSubsystem<render::RenderSystem>()),
      capture_(*window_, session_.dataFolder()) {
    renderSystem_.Attach(renderer_.get(), window_.get());
    engine::Installed<engine::IScreenCapture>::Use(&capture_);
    window_->PumpEvents(session_.engine().GetSubsystem<engine::InputSystem>(), *engine::Screen::Current());
}

WindowedGame::~WindowedGame() {
    engine::Installed<engine::IScreenCapture>::Use(nullptr);
    renderSystem_.Attach(nullptr, nullptr);
}

bool WindowedGame::RunFrame(bool draw) {
    engine::Engine& engine = session_.engine();
    if (!window_->PumpEvents(engine.GetSubsystem<engine::InputSystem>(), *engine::Screen::Current()))
        return false;
    renderSystem_.SetDrawing(draw);
    engine.RunFrame();
    if (draw)
        capture_.FrameDrawn();
    return true;
}

}  // namespace karvold_app
