#include <benchmark/benchmark.h>

#include <vector>

#include "bench/app/BenchmarkBattle.h"
#include "bench/platform/engine/navigation/CrowdCounters.h"

namespace Project_Karvold::bench {
namespace {

constexpr int kUnits = 200;
constexpr int kFrames = 1000;  // 20 s from the order
// Both some 25 m from the army's middle: the yard behind the standing gate and walls, and open ground behind the army.
const engine::Vector3 kTargets[] = {{0, 0, -10}, {0, 0, 40}};

// 200 units before the castle's gate ordered at open ground (argument 0) or at the castle's yard behind its standing
// walls (argument 1), where a path only ever leads to the wall. Counters: median and p99 fixed step over the 20 s by
// the thread's CPU time and the steady clock, and the crowd's figures: stalled over the 20 s, the rest (units arrived
// among them) at their end.
void BM_ClosedTarget(benchmark::State& state) {
    const engine::Vector3 target = kTargets[state.range(0)];
    for (auto _ : state) {
        BenchmarkBattle battle(0);
        battle.Begin(false);
        battle.Touch(Block({0, 0, 20}, kUnits, 20, 1.0f), 50);
        battle.Order(target);
        battle.crowd().Restart();
        const std::vector<FrameSample> frames = battle.RunFrames(kFrames);
        double total = 0;
        for (const FrameSample& f : frames)
            total += f.fixedStepSeconds;
        state.SetIterationTime(total);
        StepTimesOf(frames).Report(state, "step");
        ::bench::ReportCrowd(state, battle.navWorld(), battle.crowd());
        ::bench::ReportArrived(state, battle.navWorld());
    }
}
BENCHMARK(BM_ClosedTarget)
    ->ArgName("behind_wall")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Project_Karvold::bench
