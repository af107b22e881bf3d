#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/app/BenchmarkBattle.h"
#include "bench/platform/engine/navigation/CrowdCounters.h"
#include "game/battle/Spawner.h"
#include "game/combat/PlayerUnitsController.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitStateMachine.h"

namespace Project_Karvold::bench {
namespace {

constexpr int kGroupSize = 25;     // units a touch pours onto one spot, all of one group
constexpr int kPerStep = 5;        // faster than a finger's one a step, so that big armies are out in seconds
constexpr float kSpawnLine = -12;  // the touches' z, some 17 m before the first soldiers
constexpr float kFrontWidth = 112;
constexpr int kBattleFrames = 1000;  // 20 s

int Living(const std::vector<UnitStateMachine*>& units) {
    return static_cast<int>(std::count_if(units.begin(), units.end(), [](UnitStateMachine* u) {
        return static_cast<int>(u->GetComponent<UnitHealth>()->Current()) > 0;
    }));
}

void SetSpread(benchmark::State& state, const char* name, Spread spread) {
    state.counters[std::string(name) + "_med_ms"] = spread.medianMs;
    state.counters[std::string(name) + "_p99_ms"] = spread.p99Ms;
}

// A whole battle on the castle stage: N/2 player units poured by touches along a line across the field, each touch a
// group the player units controller sends at its own target, against N/2 soldiers in their areas' groups before the
// castle. Measured: the 20 s of battle after the last touch ended, each fixed step by the thread's CPU time and the
// steady clock, and the crowd's figures over those 20 s (its overlap and the units inside walls at their end).
// Argument: N.
void BM_CrowdBattle(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BenchmarkBattle battle(units / 2);
        battle.Begin(true);
        const int players = units / 2;
        const int touches = std::max(1, players / kGroupSize);
        for (int t = 0; t < touches; ++t) {
            const float x =
                -kFrontWidth / 2 + kFrontWidth * (static_cast<float>(t) + 0.5f) / static_cast<float>(touches);
            const int count = players / touches + (t < players % touches ? 1 : 0);
            battle.Touch(Pour({x, 0, kSpawnLine}, count), kPerStep);
        }
        const auto* controller = engine::FindFirst<PlayerUnitsController>();
        state.counters["groups"] = static_cast<double>(controller->Groups().size());

        battle.crowd().Restart();
        const std::vector<FrameSample> frames = battle.RunFrames(kBattleFrames);
        double total = 0;
        for (const FrameSample& f : frames)
            total += f.frameSeconds;
        state.SetIterationTime(total);

        StepTimesOf(frames).Report(state, "step");
        SetSpread(state, "frame", SpreadOf(frames, &FrameSample::frameSeconds));
        state.counters["update_med_ms"] = SpreadOf(frames, &engine::FrameTimings::fixedStepCallbackSeconds).medianMs;
        state.counters["physics_med_ms"] = SpreadOf(frames, &engine::FrameTimings::physicsSeconds).medianMs;
        state.counters["nav_med_ms"] = SpreadOf(frames, &engine::FrameTimings::navigationSeconds).medianMs;
        // The same N plays the same battle: these match across repetitions.
        state.counters["units_left"] = Living(battle.spawner().Units());
        state.counters["soldiers_left"] = Living(battle.Soldiers());
        ::bench::ReportCrowd(state, battle.navWorld(), battle.crowd());
    }
}
BENCHMARK(BM_CrowdBattle)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Project_Karvold::bench
