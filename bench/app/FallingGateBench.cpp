#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/app/BenchmarkBattle.h"
#include "game/battle/Spawner.h"
#include "game/enemies/CastleDurability.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Transform.h"

namespace Project_Karvold::bench {
namespace {

// The gate's box of the castle stage: 4.4 m wide, its faces at z = 29.5 and 30.5.
constexpr float kGateHalfWidth = 2.2f;
constexpr float kGateFront = 29.5f;
constexpr float kGateBack = 30.5f;
const engine::Vector3 kYard{0, 0, 40};  // behind the gate, far nearer to it than to any other way in

constexpr int kWaitFrames = 750;    // 15 s for the army to reach the gate and press against it
constexpr int kSteadyFrames = 100;  // the steady steps measured before the fall
constexpr int kFallFrames = 50;     // the steps of the fall measured
constexpr int kMaxFrames = 500;     // a unit that is not through 10 s after the fall counts as never

// Whether a unit stands past the plane within the gate's width; no unit's centre reaches the gate's front face while
// the gate stands.
bool AnyPast(const std::vector<UnitStateMachine*>& units, float z) {
    for (const UnitStateMachine* unit : units) {
        const engine::Vector3 at = unit->transform().position();
        if (at.z > z && std::abs(at.x) < kGateHalfWidth)
            return true;
    }
    return false;
}

// Where the units stand along the way in, z.
std::vector<float> Depths(const std::vector<UnitStateMachine*>& units) {
    std::vector<float> z;
    for (const UnitStateMachine* unit : units)
        z.push_back(unit->transform().position().z);
    return z;
}

// Whether a unit that stood at the gate, within its width, has moved on into the opening since `before`: the sign
// that its way through was found, before it has walked the 0.5 m to the gate's face. Units pressed
// against the standing gate do not move.
bool AnyMovedIn(const std::vector<UnitStateMachine*>& units, const std::vector<float>& before) {
    constexpr float kAtGate = 0.6f;  // the mesh keeps a unit's centre 0.5 m from a standing wall
    constexpr float kMoved = 0.02f;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const engine::Vector3 at = units[i]->transform().position();
        if (before[i] > kGateFront - kAtGate && std::abs(at.x) < kGateHalfWidth && at.z > before[i] + kMoved)
            return true;
    }
    return false;
}

// An army ordered into the castle's yard waits at the closed gate until the gate falls. Counters: fixed steps from
// the fall until a unit at the gate starts into the opening, until the first unit enters the opening and until it is
// through; the p99 step over the fall's first 50 steps and over the 100 steady steps before it, and their ratio.
// Argument: units.
void BM_FallingGate(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BenchmarkBattle battle(0);
        battle.Begin(false);
        battle.Touch(Block({0, 0, 20}, units, 32, 1.0f), 50);
        battle.Order(kYard);
        battle.RunFrames(kWaitFrames);
        const std::vector<UnitStateMachine*> army = battle.spawner().Units();
        if (AnyPast(army, kGateFront)) {
            state.SkipWithError("a unit got past the standing gate");
            break;
        }
        const std::vector<float> waiting = Depths(army);
        const std::vector<FrameSample> steady = battle.RunFrames(kSteadyFrames);
        const std::vector<float> atFall = Depths(army);
        if (AnyMovedIn(army, waiting)) {
            state.SkipWithError("a unit moved on into the standing gate");
            break;
        }

        CastleDurability& gate = battle.Gate();
        while (static_cast<int>(gate.Durability()) > 0)
            gate.Reduce();
        std::vector<FrameSample> fall;
        int started = -1;
        int entered = -1;
        int passed = -1;
        for (int step = 1; step <= kMaxFrames && passed < 0; ++step) {
            const FrameSample sample = battle.RunFrame();
            if (step <= kFallFrames)
                fall.push_back(sample);
            if (started < 0 && AnyMovedIn(army, atFall))
                started = step;
            if (entered < 0 && AnyPast(army, kGateFront))
                entered = step;
            if (passed < 0 && AnyPast(army, kGateBack))
                passed = step;
        }
        while (static_cast<int>(fall.size()) < kFallFrames)
            fall.push_back(battle.RunFrame());

        double total = 0;
        for (const FrameSample& f : steady)
            total += f.fixedStepSeconds;
        for (const FrameSample& f : fall)
            total += f.fixedStepSeconds;
        state.SetIterationTime(total);
        const Spread before = SpreadOf(steady, &FrameSample::fixedStepSeconds);
        const Spread during = SpreadOf(fall, &FrameSample::fixedStepSeconds);
        state.counters["steps_to_start"] = started;
        state.counters["steps_to_enter"] = entered;
        state.counters["steps_to_pass"] = passed;
        state.counters["steady_med_ms"] = before.medianMs;
        state.counters["steady_p99_ms"] = before.p99Ms;
        state.counters["fall_p99_ms"] = during.p99Ms;
        state.counters["fall_vs_steady"] = during.p99Ms / before.p99Ms;
    }
}
BENCHMARK(BM_FallingGate)->Arg(200)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Project_Karvold::bench
