#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/app/BenchmarkBattle.h"
#include "bench/platform/engine/navigation/CrowdCounters.h"
#include "game/battle/Spawner.h"
#include "game/data/BattleObject.h"
#include "game/enemies/CastleDurability.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitStateMachine.h"

namespace Project_Karvold::bench {
namespace {

// Every shape is 8 units abreast, 0.85 m apart: clear of each other (0.8 m across), and the whole rank within 3 m of
// the gate's middle, so that each unit, a group of its own, finds the gate nearer than the wall beside it.
constexpr int kAbreast = 8;
constexpr float kSpacing = 0.85f;
const engine::Vector3 kFront{0, 0, 18};  // the first rank, some 10 m before the point the gate is assaulted at
constexpr int kFrames = 1000;            // 20 s from the touch's end

enum class Fate { Heading, SpentOnGate, Retargeted };

// Units sent at the gate all at once by one touch, the gate's guard dead: nothing stands in their way but each other.
// Each unit that reaches the gate is spent on it; the gate falls after half of them, and the rest are given other
// targets. Counters over the 20 s from the touch's end: spent_on_gate, retargeted, jammed (neither: still heading for
// a gate that still stands), the second the gate fell at (-1: it stood), every fixed step by the thread's CPU time
// and the steady clock, and the crowd's figures (stalled over the 20 s, the rest at their end). Argument: units, in
// ranks of 8.
void BM_GateAssault(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BenchmarkBattle battle(0, (units + 1) / 2);
        battle.Begin(true);
        battle.Touch(Block(kFront, units, kAbreast, kSpacing), 50);
        const std::vector<UnitStateMachine*> army = battle.spawner().Units();
        CastleDurability& gatePart = battle.Gate();
        const BattleObject* gate = gatePart.GetComponent<BattleObject>();
        const auto targetOf = [](const UnitStateMachine* unit) { return unit->GetComponent<UnitAttack>()->Target(); };
        if (static_cast<int>(army.size()) != units ||
            !std::all_of(army.begin(), army.end(), [&](const UnitStateMachine* u) { return targetOf(u) == gate; })) {
            state.SkipWithError("a unit of the shape is not sent at the gate");
            break;
        }

        battle.crowd().Restart();
        std::vector<Fate> fates(army.size(), Fate::Heading);
        std::vector<FrameSample> frames;
        int fellAt = -1;
        for (int frame = 1; frame <= kFrames; ++frame) {
            frames.push_back(battle.RunFrame());
            const std::vector<UnitStateMachine*> left = battle.spawner().Units();
            for (std::size_t i = 0; i < army.size(); ++i) {
                if (fates[i] != Fate::Heading)
                    continue;
                // A retargeting needs a step of walking before the new target can take a unit: one gone while still
                // heading for the gate went into it.
                if (std::find(left.begin(), left.end(), army[i]) == left.end())
                    fates[i] = Fate::SpentOnGate;
                else if (targetOf(army[i]) != gate)
                    fates[i] = Fate::Retargeted;
            }
            if (fellAt < 0 && static_cast<int>(gatePart.Durability()) <= 0)
                fellAt = frame;
        }

        double total = 0;
        for (const FrameSample& f : frames)
            total += f.fixedStepSeconds;
        state.SetIterationTime(total);
        const auto count = [&fates](Fate fate) {
            return static_cast<double>(std::count(fates.begin(), fates.end(), fate));
        };
        state.counters["spent_on_gate"] = count(Fate::SpentOnGate);
        state.counters["retargeted"] = count(Fate::Retargeted);
        state.counters["jammed"] = count(Fate::Heading);
        state.counters["gate_fell_s"] =
            fellAt < 0 ? -1 : fellAt * static_cast<double>(battle.engine().fixedStepSeconds());
        StepTimesOf(frames).Report(state, "step");
        ::bench::ReportCrowd(state, battle.navWorld(), battle.crowd());
    }
}
BENCHMARK(BM_GateAssault)
    ->ArgName("units")
    ->Arg(8)
    ->Arg(50)
    ->Arg(200)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Project_Karvold::bench
