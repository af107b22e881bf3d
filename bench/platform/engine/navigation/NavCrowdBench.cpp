#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/platform/engine/StepTimes.h"
#include "bench/platform/engine/navigation/UnitOrders.h"
#include "platform/engine/navigation/NavWorld.h"

// Big crowds on a stage-sized field: a battle, a gate falling in front of waiting units, and units ordered at a
// target they cannot reach. Each reports the median and the 99th percentile of one navigation step, by the thread's
// CPU time and by the steady clock.
namespace {

using engine::AgentId;
using engine::NavGeometry;
using engine::NavWorld;
using engine::ObstacleId;
using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr float kSpacing = 1.2f;

// 200 x 200 m of ground cut in two by a wall line along x = 0: 8 m of wall, then a 4 m gap, each gap closed by a
// carved gate but the ones listed open. Four more carved walls stand on each side.
struct Field {
    NavWorld world;
    std::vector<ObstacleId> gates;  // by gap, south to north
    // The gap just south of the middle, z in [-4, 0]: the one the benchmarks open and close.
    static constexpr int kMiddleGate = 7;
    static constexpr float kMiddleGateZ = -2;

    explicit Field(bool middleGateOpen) {
        NavGeometry field;
        field.AddBox({{0, -0.25f, 0}, {100, 0.25f, 100}});
        for (float z = -96; z < 96; z += 12) {
            field.AddBox({{0, 2, z + 4}, {0.75f, 2, 4}});
        }
        world.Build(field);
        for (int gap = 0; gap < 16; ++gap) {
            const float z = -86.0f + 12.0f * static_cast<float>(gap);
            if (gap == kMiddleGate && middleGateOpen) {
                gates.emplace_back();
                continue;
            }
            gates.push_back(world.AddBoxObstacle({0, 2, z}, {0.75f, 2, 2.1f}));
        }
        for (int i = 0; i < 4; ++i) {
            const float side = i % 2 ? 1.0f : -1.0f;
            world.AddBoxObstacle({side * 60, 2, -60.0f + 40.0f * static_cast<float>(i)}, {4, 2, 0.75f},
                                 30.0f * static_cast<float>(i));
        }
        world.Flush();
    }
};

// A block of `count` agents, about square, its front rank at x = front and the others behind it away from the wall
// line, centred on z.
std::vector<AgentId> Block(NavWorld& world, int count, float front, float z) {
    const int files = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float back = front < 0 ? -kSpacing : kSpacing;
    std::vector<AgentId> agents;
    for (int i = 0; i < count; ++i) {
        const float x = front + back * static_cast<float>(i / files);
        const float dz = kSpacing * (static_cast<float>(i % files) - static_cast<float>(files) / 2);
        agents.push_back(world.AddAgent({x, 0, z + dz}));
    }
    return agents;
}

// Two armies march at each other and stand in ranks in front of the wall line, as units that reached the enemy and
// fight; as the units' controllers do, every third step each walking agent is sent again to its destination, and
// an arrived one is stopped. 15 s of battle. Argument: agents in all.
void BM_NavArmies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Field field(true);
        NavWorld& world = field.world;
        std::vector<AgentId> agents;
        std::vector<Vector3> goals;
        for (float side = -1; side <= 1; side += 2) {
            for (AgentId a : Block(world, count / 2, side * 33, 0)) {
                const Vector3 p = world.Position(a);
                agents.push_back(a);
                goals.push_back({p.x - side * 31, 0, p.z});  // the ranks kept, the front 2 m from the wall line
                world.SetDestination(a, goals.back());
            }
        }
        bench::StepTimes times;
        for (int step = 0; step < 750; ++step) {
            times.Time([&] {
                bench::RefreshOrders(world, agents, goals, step);
                world.Step(kStep);
            });
        }
        times.Report(state, "step");
        int standing = 0;
        for (AgentId a : agents) {
            standing += world.IsStopped(a) ? 1 : 0;
        }
        state.counters["stopped"] = standing;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NavArmies)->ArgName("agents")->Arg(200)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

// Agents ordered through a closed gate wait at it; the gate falls. Reports the steps until the first agent crosses
// the wall's middle, against the fewest its acceleration allows from where the nearest one stood, and the median,
// 99th percentile and slowest step over the 2 s before the fall and the 2 s from it. Argument: agents waiting.
void BM_GateFalls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Field field(false);
        NavWorld& world = field.world;
        const std::vector<AgentId> agents = Block(world, count, -3, Field::kMiddleGateZ);
        const Vector3 goal{20, 0, Field::kMiddleGateZ};
        for (AgentId a : agents) {
            world.SetDestination(a, goal);
        }
        for (int step = 0; step < 500; ++step) {
            world.Step(kStep);
        }
        bench::StepTimes steady, fall;
        for (int step = 0; step < 100; ++step) {
            steady.Time([&] { world.Step(kStep); });
        }
        float nearest = 100;
        for (AgentId a : agents) {
            nearest = std::min(nearest, -world.Position(a).x);
        }
        const engine::AgentParams params;
        const float reach = params.speed * params.speed / (2 * params.acceleration);
        const float fastest = nearest <= reach ? std::sqrt(2 * nearest / params.acceleration)
                                               : params.speed / params.acceleration + (nearest - reach) / params.speed;
        int toPass = -1;
        for (int step = 1; step <= 100; ++step) {
            fall.Time([&] {
                if (step == 1) {
                    world.RemoveObstacle(field.gates[Field::kMiddleGate]);
                }
                world.Step(kStep);
            });
            if (toPass < 0 &&
                std::any_of(agents.begin(), agents.end(), [&](AgentId a) { return world.Position(a).x > 0; })) {
                toPass = step;
            }
        }
        steady.Report(state, "steady");
        fall.Report(state, "fall");
        state.counters["steady_max_ms"] = steady.SlowestWallMs();
        state.counters["fall_max_ms"] = fall.SlowestWallMs();
        state.counters["fall_cpu_p99_vs_steady"] = fall.Cpu().p99Ms / steady.Cpu().p99Ms;
        state.counters["steps_to_pass"] = toPass;
        state.counters["fewest_steps_to_pass"] = std::ceil(fastest / kStep);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GateFalls)->ArgName("agents")->Arg(200)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

// 200 agents ordered at a point behind the wall line, its gate closed (1) or open (0); 20 s from the order.
void BM_TargetBehindWall(benchmark::State& state) {
    const bool closed = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Field field(!closed);
        NavWorld& world = field.world;
        const std::vector<AgentId> agents = Block(world, 200, -12, Field::kMiddleGateZ);
        bench::StepTimes times;
        for (AgentId a : agents) {
            world.SetDestination(a, {20, 0, Field::kMiddleGateZ});
        }
        for (int step = 0; step < 1000; ++step) {
            times.Time([&] { world.Step(kStep); });
        }
        times.Report(state, "step");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TargetBehindWall)->ArgName("closed")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
