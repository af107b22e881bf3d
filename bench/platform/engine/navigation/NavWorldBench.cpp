#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/navigation/NavWorld.h"

namespace {

using engine::AgentId;
using engine::NavGeometry;
using engine::NavWorld;
using engine::ObstacleId;
using engine::Vector3;

constexpr float kStep = 0.02f;

// A stage-sized field, 200 x 200 m: a broken wall line across the middle that armies must funnel through, and
// a scatter of buildings on both sides.
NavGeometry BattleField() {
    NavGeometry field;
    field.AddBox({{0, -0.25f, 0}, {100, 0.25f, 100}});
    for (float z = -96; z < 96; z += 12) {
        field.AddBox({{0, 2, z + 4}, {0.75f, 2, 4}});  // 8 m of wall, then a 4 m gap
    }
    for (int i = 0; i < 24; ++i) {
        const float x = (i % 2 ? 1.0f : -1.0f) * (20.0f + 7.0f * static_cast<float>(i % 6));
        const float z = -80.0f + 7.0f * static_cast<float>(i);
        field.AddBox({{x, 3, z}, {2.5f, 3, 2}, 15.0f * static_cast<float>(i % 4)});
    }
    return field;
}

void BM_Build(benchmark::State& state) {
    const NavGeometry field = BattleField();
    for (auto _ : state) {
        NavWorld world;
        world.Build(field);
        benchmark::DoNotOptimize(world);
    }
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);

// One fixed step of two armies crossing the field through each other and the gaps in the wall. Arguments: agents
// in all, avoidance quality.
void BM_CrowdStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::AgentParams params;
    params.avoidance = static_cast<engine::AvoidanceQuality>(state.range(1));
    NavWorld world;
    world.Build(BattleField());
    std::vector<AgentId> agents;
    constexpr int kRanks = 10;
    const int files = count / 2 / kRanks;
    for (int side = -1; side <= 1; side += 2) {
        for (int rank = 0; rank < kRanks; ++rank) {
            for (int file = 0; file < files; ++file) {
                const float x = side * (60.0f + 1.2f * rank);
                const float z = 1.2f * (file - files / 2);
                agents.push_back(world.AddAgent({x, 0, z}, params));
                world.SetDestination(agents.back(), {-x, 0, z});
            }
        }
    }
    // Let the first paths settle, so the steps measured are ones of a crowd under way.
    for (int i = 0; i < 100; ++i) {
        world.Step(kStep);
    }
    int steps = 0;
    for (auto _ : state) {
        world.Step(kStep);
        if (++steps % 1500 == 0) {  // before the armies arrive, send them back
            state.PauseTiming();
            for (AgentId a : agents) {
                const Vector3 p = world.Position(a);
                world.SetDestination(a, {-p.x, 0, p.z});
            }
            state.ResumeTiming();
        }
    }
}
constexpr auto kGood = static_cast<int>(engine::AvoidanceQuality::Good);
constexpr auto kLow = static_cast<int>(engine::AvoidanceQuality::Low);
BENCHMARK(BM_CrowdStep)
    ->ArgNames({"agents", "avoidance"})
    ->ArgsProduct({{100, 500, 2000}, {kGood}})
    ->Args({2000, kLow})
    ->Iterations(200)  // the same four seconds of the march every run, so runs compare
    ->Unit(benchmark::kMillisecond);

// A castle wall falls: the obstacle goes and its tiles are rebuilt. Arguments: wall length (m), turn (degrees).
void BM_RebuildAfterWallFalls(benchmark::State& state) {
    const float length = static_cast<float>(state.range(0));
    const float turn = static_cast<float>(state.range(1));
    NavWorld world;
    world.Build(BattleField());
    auto raise = [&] { return world.AddBoxObstacle({40, 2, 10}, {length / 2, 2, 0.75f}, turn); };
    ObstacleId wall = raise();
    world.Flush();
    for (auto _ : state) {
        world.RemoveObstacle(wall);
        world.Flush();
        state.PauseTiming();
        wall = raise();
        world.Flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RebuildAfterWallFalls)->Args({10, 0})->Args({10, 30})->Args({30, 0})->Unit(benchmark::kMillisecond);

void BM_CalculatePathAcrossTheField(benchmark::State& state) {
    NavWorld world;
    world.Build(BattleField());
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.CalculatePath({-90, 0, -90}, {90, 0, 85}));
    }
}
BENCHMARK(BM_CalculatePathAcrossTheField)->Unit(benchmark::kMicrosecond);

}  // namespace
