#include "app/WindowRun.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/ScratchFolder.h"
#include "app/WindowedGame.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/view/InputScript.h"
#include "platform/engine/view/InputSystem.h"
#include "platform/render/PngFile.h"

namespace karvold_app {

namespace {

bool ReportErrors(const engine::ContentErrors& errors) {
    for (const engine::ContentError& error : errors)
        std::cerr << error.Text() << '\n';
    return !errors.empty();
}

// SIGINT and SIGTERM reach the run as the window's close request; a screenshot that far off is not waited for.
int StoppedBeforeTheShot(const engine::Engine& engine, const ScreenshotOptions& shot) {
    std::cerr << "karvold: screenshot: stopped at frame " << engine.frameCount() << " (" << engine.time()
              << " s of game time), before the frame at " << shot.seconds << " s; " << shot.out.string()
              << " is not written\n";
    return 1;
}

}  // namespace

// Frames follow the engine's target frame rate, or the display's when it has none; vsync alone would hold a game
// that asks for 30 frames a second to 60.
void WaitNextFrame(const engine::Engine& engine, std::chrono::steady_clock::time_point& next) {
    using namespace std::chrono;
    const int fps = engine.targetFrameRate() > 0 ? engine.targetFrameRate() : engine::Screen::RefreshRate();
    next += duration_cast<steady_clock::duration>(duration<double>(1.0 / fps));
    const auto now = steady_clock::now();
    if (next < now) {
        next = now;  // a slow frame is not made up for with a burst of fast ones
        return;
    }
    std::this_thread::sleep_until(next);
}

int RunInWindow(const SessionOptions& session, const render::WindowDef& window) {
    std::string problem;
    SessionOptions options = session;
    options.headless = false;
    const std::unique_ptr<WindowedGame> game = WindowedGame::Open(options, window, problem);
    if (!game) {
        std::cerr << "karvold: " << problem << '\n';
        return 1;
    }
    engine::Log::Info(std::string("Drawing with ") + game->window().glRenderer());
    if (ReportErrors(game->Begin()))
        return 1;
    auto next = std::chrono::steady_clock::now();
    while (game->RunFrame()) {
        game->Present();
        WaitNextFrame(game->engine(), next);
    }
    return 0;
}

int TakeScreenshot(SessionOptions session, const ScreenshotOptions& shot) {
    const std::filesystem::path folder = shot.out.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder)) {
        std::cerr << "karvold: --out: the folder " << folder.string() << " does not exist\n";
        return 1;
    }
    // The script is read before anything opens, so that a bad one costs nothing.
    std::optional<engine::InputScript> script;
    if (!shot.inputScript.empty())
        script = engine::InputScript::Load(shot.inputScript);
    std::optional<ScratchFolder> scratch;
    if (session.dataFolder.empty()) {
        scratch.emplace("karvold-screenshot");
        session.dataFolder = scratch->path();
    }
    session.headless = true;
    render::WindowDef window;
    window.width = shot.width;
    window.height = shot.height;
    window.hidden = true;
    window.resizable = false;
    window.vsync = false;
    std::string problem;
    const std::unique_ptr<WindowedGame> game = WindowedGame::Open(session, window, problem);
    if (!game) {
        std::cerr << "karvold: " << problem << '\n';
        return 1;
    }
    if (ReportErrors(game->Begin()))
        return 1;
    engine::Engine& engine = game->engine();
    if (script)
        engine.GetSubsystem<engine::InputSystem>().RunScript(std::move(*script));
    // Only the frame kept is drawn: the software renderer takes far longer over a frame than the game does.
    constexpr double kTimeTolerance = 1e-6;
    while (engine.time() + engine.VirtualFrameTime() < shot.seconds - kTimeTolerance)
        if (!game->RunFrame(false))
            return StoppedBeforeTheShot(engine, shot);
    if (!game->RunFrame(true))
        return StoppedBeforeTheShot(engine, shot);
    render::PngFile::Write(shot.out, game->Capture());
    std::cout << "wrote " << shot.out.string() << ": frame " << engine.frameCount() << " at " << engine.time() << " s, "
              << game->window().viewport().width << " x " << game->window().viewport().height << ", "
              << game->renderSystem().lastStats().drawCalls << " draw calls\n";
    return 0;
}

}  // namespace karvold_app
