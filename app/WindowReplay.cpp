/*
 * Plays a simulated run in a real window by handing the simulation a step function that runs,
 * shows and paces one frame.
 */
#include "app/WindowReplay.h"

#include <chrono>
#include <memory>

#include "app/ScratchFolder.h"
#include "app/Services.h"
#include "app/WindowRun.h"
#include "app/WindowedGame.h"

namespace karvold_app {

std::optional<RunOutcome> ReplayInWindow(const RunSettings& settings, const render::WindowDef& window,
                                         std::string& problem) {
    // Declared before the game, so the folder is destroyed after the game that uses it.
    const ScratchFolder data("karvold-replay");
    // The autoplayer touches the screen the simulation saw: a picture of another size would move its touches.
    render::WindowDef sized = window;
    sized.width = Services::SCREEN_WIDTH;
    sized.height = Services::SCREEN_HEIGHT;
    sized.resizable = false;
    const std::unique_ptr<WindowedGame> game =
        WindowedGame::Open({settings.assetsFolder, data.path(), true, {}}, sized, problem);
    if (!game)
        return std::nullopt;
    // The schedule starts once the window is open, so the time spent opening it does not count as
    // a late frame.
    auto next = std::chrono::steady_clock::now();
    return PlaySimulatedRun(settings, game->session(), [&] {
        if (!game->RunFrame())
            return false;
        game->Present();
        WaitNextFrame(game->engine(), next);
        return true;
    });
}

}  // namespace karvold_app
