#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/WindowedGame.h"
#include "platform/engine/World.h"
#include "platform/engine/effects/BlurEffect.h"
#include "platform/engine/view/InputScript.h"
#include "platform/engine/view/InputSystem.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualDisplay.h"

namespace {

// The shipped game in a hidden 1280 x 720 window, played by the victory script to `seconds` on the virtual clock
// without drawing; null, with the benchmark skipped, where it cannot run.
std::unique_ptr<karvold_app::WindowedGame> PlayedTo(benchmark::State& state, const testing_support::TempFolder& data,
                                                    double seconds) {
    if (const std::string& problem = testing_support::VirtualDisplay::Ensure(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return nullptr;
    }
    std::string problem;
    auto game = karvold_app::WindowedGame::Open(
        {std::string(KARVOLD_SOURCE_DIR) + "/assets", data.path(), true, {}},
        {.width = 1280, .height = 720, .hidden = true, .resizable = false, .vsync = false}, problem);
    if (!game || !game->Begin().empty()) {
        state.SkipWithError(game ? "the content does not load" : problem.c_str());
        return nullptr;
    }
    engine::Engine& engine = game->engine();
    engine.GetSubsystem<engine::InputSystem>().RunScript(
        engine::InputScript::Load(std::string(KARVOLD_SOURCE_DIR) + "/tests/app/fixtures/victory.input.json"));
    while (engine.time() + engine.VirtualFrameTime() < seconds)
        game->RunFrame(false);
    return game;
}

void Count(benchmark::State& state, const karvold_app::WindowedGame& game) {
    state.counters["draw_calls"] = game.renderSystem().lastStats().drawCalls;
    state.counters["triangles"] = game.renderSystem().lastStats().triangles;
}

// Drawing one moment of the game again and again: the frame time of drawing it (GL finished) and its draw calls.
void DrawScreen(benchmark::State& state, double seconds) {
    const testing_support::TempFolder data;
    const auto game = PlayedTo(state, data, seconds);
    if (!game)
        return;
    game->RunFrame(true);
    for (auto _ : state) {
        game->DrawAgain();
        game->window().Finish();
    }
    Count(state, *game);
}

void BM_DrawLobby(benchmark::State& state) {
    DrawScreen(state, 0.9);
}
void BM_DrawBattleScreen(benchmark::State& state) {
    DrawScreen(state, 12);
}

// The result form after a victory, risen and standing still (docs/result.png's moment), as a player waits on it:
// each iteration is a whole frame of the game, the battle that goes on under the form run and the frame drawn. The
// script's touch of the continue button is dropped, so that the form stays however long the benchmark runs.
void BM_DrawResultForm(benchmark::State& state) {
    const testing_support::TempFolder data;
    const auto game = PlayedTo(state, data, 41);
    if (!game)
        return;
    game->engine().GetSubsystem<engine::InputSystem>().StopScript();
    game->RunFrame(true);
    for (auto _ : state) {
        game->RunFrame(true);
        game->window().Finish();
    }
    Count(state, *game);
}

// The same moment, but every frame draws the world under the blur again, as the frames of the blur rising and falling
// do (and any frame of a world that does not stand still): the amount is set again, to its own value, before each.
void BM_DrawResultFormRedrawn(benchmark::State& state) {
    const testing_support::TempFolder data;
    const auto game = PlayedTo(state, data, 41);
    if (!game)
        return;
    game->RunFrame(true);
    engine::BlurEffect* blur = game->engine().world().FindFirst<engine::BlurEffect>();
    if (blur == nullptr || blur->DrawnAmount() < 1) {
        state.SkipWithError("no full blur at 41 s");
        return;
    }
    for (auto _ : state) {
        blur->SetAmount(blur->amount());
        game->DrawAgain();
        game->window().Finish();
    }
    Count(state, *game);
}

BENCHMARK(BM_DrawLobby)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_DrawBattleScreen)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_DrawResultForm)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_DrawResultFormRedrawn)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace
