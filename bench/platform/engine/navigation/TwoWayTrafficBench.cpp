#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/platform/engine/StepTimes.h"
#include "bench/platform/engine/navigation/CrowdCounters.h"
#include "bench/platform/engine/navigation/UnitOrders.h"
#include "platform/engine/navigation/CrowdMeter.h"
#include "platform/engine/navigation/NavWorld.h"

namespace {

using engine::AgentId;
using engine::NavGeometry;
using engine::NavWorld;
using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr int kSteps = 1000;  // 20 s
constexpr float kSpacing = 1.2f;
constexpr float kGapHalfWidth = 1.5f;
constexpr float kWallHalfThickness = 0.5f;
constexpr float kFieldHalfSize = 50;

// 100 x 100 m of ground cut in two along x = 0 by a carved wall, from edge to edge but for a 3 m gap at z = 0.
void Build(NavWorld& world) {
    NavGeometry ground;
    ground.AddBox({{0, -0.25f, 0}, {kFieldHalfSize, 0.25f, kFieldHalfSize}});
    world.Build(ground);
    const float halfLength = (kFieldHalfSize - kGapHalfWidth) / 2;
    for (const float side : {-1.0f, 1.0f})
        world.AddBoxObstacle({0, 1.5f, side * (kGapHalfWidth + halfLength)}, {kWallHalfThickness, 1.5f, halfLength});
    world.Flush();
}

// Two armies of half the agents each, in blocks about square on either side of the gap, their front ranks 4 m from the
// wall, each agent bound for its mirror image across the wall: both crowds must pass the gap, meeting head on. As
// the units' controllers do, every third step each walking agent is sent again to its destination, and an arrived
// one is stopped. Counters over the 20 s from the order: every step by the thread's CPU time and the steady clock,
// crossed (agents past the wall's far face), and the crowd's figures (stalled over the 20 s, the rest at their end).
// Argument: agents in all.
void BM_TwoWayTraffic(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        NavWorld world;
        Build(world);
        std::vector<AgentId> agents;
        std::vector<Vector3> goals;
        std::vector<float> sides;
        const int perSide = count / 2;
        const int files = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(perSide))));
        for (const float side : {-1.0f, 1.0f}) {
            for (int i = 0; i < perSide; ++i) {
                const float x = side * (kWallHalfThickness + 4 + kSpacing * static_cast<float>(i / files));
                const float z = kSpacing * (static_cast<float>(i % files) - static_cast<float>(files - 1) / 2);
                agents.push_back(world.AddAgent({x, 0, z}));
                goals.push_back({-x, 0, z});
                sides.push_back(side);
                world.SetDestination(agents.back(), goals.back());
            }
        }
        engine::CrowdMeter meter;
        bench::StepTimes times;
        for (int step = 0; step < kSteps; ++step) {
            times.Time([&] {
                bench::RefreshOrders(world, agents, goals, step);
                world.Step(kStep);
            });
            meter.Add(world, kStep);
        }
        int crossed = 0;
        for (std::size_t i = 0; i < agents.size(); ++i)
            crossed += world.Position(agents[i]).x * -sides[i] > kWallHalfThickness ? 1 : 0;
        times.Report(state, "step");
        state.counters["crossed"] = crossed;
        bench::ReportCrowd(state, world, meter);
        bench::ReportArrived(state, world);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TwoWayTraffic)->ArgName("agents")->Arg(100)->Arg(400)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
