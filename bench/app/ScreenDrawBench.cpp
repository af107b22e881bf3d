#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/WindowedGame.h"
#include "platform/engine/view/InputScript.h"
#include "platform/engine/view/InputSystem.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualDisplay.h"

namespace {

// Drawing one moment of the shipped game, played by the victory script to `seconds` on the virtual clock: the frame
// time of drawing it (GL finished) and its draw calls, in a hidden 1280 x 720 window.
void DrawScreen(benchmark::State& state, double seconds) {
    if (const std::string& problem = testing_support::VirtualDisplay::Ensure(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const testing_support::TempFolder data;
    std::string problem;
    const auto game = karvold_app::WindowedGame::Open(
        {std::string(KARVOLD_SOURCE_DIR) + "/assets", data.path(), true, {}},
        {.width = 1280, .height = 720, .hidden = true, .resizable = false, .vsync = false}, problem);
    if (!game || !game->Begin().empty()) {
        state.SkipWithError(game ? "the content does not load" : problem.c_str());
        return;
    }
    engine::Engine& engine = game->engine();
    engine.GetSubsystem<engine::InputSystem>().RunScript(
        engine::InputScript::Load(std::string(KARVOLD_SOURCE_DIR) + "/tests/app/fixtures/victory.input.json"));
    while (engine.time() + engine.VirtualFrameTime() < seconds)
        game->RunFrame(false);
    game->RunFrame(true);
    for (auto _ : state) {
        game->DrawAgain();
        game->window().Finish();
    }
    state.counters["draw_calls"] = game->renderSystem().lastStats().drawCalls;
    state.counters["triangles"] = game->renderSystem().lastStats().triangles;
}

void BM_DrawLobby(benchmark::State& state) {
    DrawScreen(state, 0.9);
}
void BM_DrawBattleScreen(benchmark::State& state) {
    DrawScreen(state, 12);
}

BENCHMARK(BM_DrawLobby)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_DrawBattleScreen)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace
