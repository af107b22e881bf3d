#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/app/BenchmarkBattle.h"
#include "bench/platform/engine/navigation/CrowdCounters.h"
#include "game/battle/Spawner.h"
#include "game/enemies/CastleDurability.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/navigation/NavAgent.h"

namespace Project_Karvold::bench {
namespace {

// The gate's box of the castle stage: 4.4 m wide, its faces at z = 29.5 and 30.5.
constexpr float kGateHalfWidth = 2.2f;
constexpr float kGateFront = 29.5f;
constexpr float kGateBack = 30.5f;
const engine::Vector3 kYard{0, 0, 40};  // behind the gate, far nearer to it than to any other way in

constexpr int kWaitFrames = 750;       // 15 s for the army to reach the gate and press against it
constexpr int kSteadyFrames = 100;     // the steady steps measured before the fall
constexpr int kFallFrames = 50;        // the steps of the fall's first second, timed as one series
constexpr int kAfterFallFrames = 500;  // 10 s after the fall: a unit not through by then counts as never

// Whether a unit stands past the plane within the gate's width; no unit's centre reaches the gate's front face while
// the gate stands.
bool Past(const UnitStateMachine& unit, float z) {
    const engine::Vector3 at = unit.transform().position();
    return at.z > z && std::abs(at.x) < kGateHalfWidth;
}

bool AnyPast(const std::vector<UnitStateMachine*>& units, float z) {
    return std::any_of(units.begin(), units.end(), [z](const UnitStateMachine* unit) { return Past(*unit, z); });
}

// Where the units stand along the way in, z.
std::vector<float> Depths(const std::vector<UnitStateMachine*>& units) {
    std::vector<float> z;
    for (const UnitStateMachine* unit : units)
        z.push_back(unit->transform().position().z);
    return z;
}

// The first unit (in spawn order) that stood at the gate, within its width, and has moved on into the opening since
// `before`: the sign that its way through was found, before it has walked the 0.5 m to the gate's face; -1 for none.
// Units pressed against the standing gate do not move.
int FirstMovedIn(const std::vector<UnitStateMachine*>& units, const std::vector<float>& before) {
    constexpr float kAtGate = 0.6f;  // the mesh keeps a unit's centre 0.5 m from a standing wall
    // A unit from rest at the content's 8 m/s² covers about a centimetre in its first two steps: this much is moving.
    constexpr float kMoved = 0.005f;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const engine::Vector3 at = units[i]->transform().position();
        if (before[i] > kGateFront - kAtGate && std::abs(at.x) < kGateHalfWidth && at.z > before[i] + kMoved)
            return static_cast<int>(i);
    }
    return -1;
}

// The seconds an agent needs from rest to cover the distance at full acceleration and then full speed.
double FromRest(const engine::AgentParams& params, double distance) {
    const double speed = params.speed;
    const double acceleration = params.acceleration;
    const double reach = speed * speed / (2 * acceleration);  // the distance it takes to reach full speed
    return distance <= reach ? std::sqrt(2 * distance / acceleration)
                             : speed / acceleration + (distance - reach) / speed;
}

// An army ordered into the castle's yard waits at the closed gate until the gate falls. Counters: fixed steps from
// the fall until a unit at the gate starts into the opening, until the first unit enters the opening and until it is
// through (-1: not within 10 s); the seconds from the fall until the unit that started first crosses the gate's front
// face, against the seconds a lone unit from rest needs for the same distance at its speed and acceleration, and
// their ratio; the steps of the 2 s before the fall and of the fall's first second by both clocks, the fall's own
// step and its ratio to the steady p99 (thread CPU time); the crowd's figures over the 10 s after the fall (its
// overlap, units inside walls and units arrived in the yard at their end). Argument: units.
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
        if (FirstMovedIn(army, waiting) >= 0) {
            state.SkipWithError("a unit moved on into the standing gate");
            break;
        }

        CastleDurability& gate = battle.Gate();
        while (static_cast<int>(gate.Durability()) > 0)
            gate.Reduce();
        battle.crowd().Restart();
        std::vector<FrameSample> after;
        int started = -1;
        int starter = -1;
        int starterIn = -1;
        int entered = -1;
        int passed = -1;
        for (int step = 1; step <= kAfterFallFrames; ++step) {
            after.push_back(battle.RunFrame());
            if (started < 0 && (starter = FirstMovedIn(army, atFall)) >= 0)
                started = step;
            if (starter >= 0 && starterIn < 0 && Past(*army[static_cast<std::size_t>(starter)], kGateFront))
                starterIn = step;
            if (entered < 0 && AnyPast(army, kGateFront))
                entered = step;
            if (passed < 0 && AnyPast(army, kGateBack))
                passed = step;
        }
        const std::vector<FrameSample> fall(after.begin(), after.begin() + kFallFrames);

        double total = 0;
        for (const FrameSample& f : steady)
            total += f.fixedStepSeconds;
        for (const FrameSample& f : fall)
            total += f.fixedStepSeconds;
        state.SetIterationTime(total);
        state.counters["steps_to_start"] = started;
        state.counters["steps_to_enter"] = entered;
        state.counters["steps_to_pass"] = passed;
        if (starter >= 0) {
            const UnitStateMachine& first = *army[static_cast<std::size_t>(starter)];
            const double lone = FromRest(first.GetComponent<engine::NavAgent>()->params(),
                                         kGateFront - atFall[static_cast<std::size_t>(starter)]);
            const double took =
                starterIn < 0 ? -1 : starterIn * static_cast<double>(battle.engine().fixedStepSeconds());
            state.counters["first_in_s"] = took;
            state.counters["lone_unit_s"] = lone;
            state.counters["first_in_vs_lone"] = took < 0 ? -1 : took / lone;
        }
        const ::bench::StepTimes steadyTimes = StepTimesOf(steady);
        steadyTimes.Report(state, "steady");
        StepTimesOf(fall).Report(state, "fall");
        state.counters["fall_step_cpu_ms"] = after.front().parts.fixedStepCpuSeconds * 1000;
        state.counters["fall_step_wall_ms"] = after.front().fixedStepSeconds * 1000;
        state.counters["fall_step_vs_steady_p99"] =
            after.front().parts.fixedStepCpuSeconds * 1000 / steadyTimes.Cpu().p99Ms;
        ::bench::ReportCrowd(state, battle.navWorld(), battle.crowd());
        ::bench::ReportArrived(state, battle.navWorld());
    }
}
BENCHMARK(BM_FallingGate)->Arg(200)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Project_Karvold::bench
