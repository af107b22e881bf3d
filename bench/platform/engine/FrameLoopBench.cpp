#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "bench/platform/engine/StepTimes.h"
#include "platform/engine/Engine.h"

// The frame loop with a battle's worth of objects: 1000 units of eleven components each (the Transform included),
// three of which take part in the fixed step or the frame, as a unit's controller, mover and health bar do.
namespace {

using namespace engine;

constexpr int kObjects = 1000;

class Steering : public Component {
public:
    Steering() { TakePart(engine::phases::kFixedStep); }
    void OnFixedStep(const engine::Frame& /*frame*/) override { heading += 0.01f; }
    float heading = 0;
};
class Bar : public Component {
public:
    Bar() { TakePart(engine::phases::kFrame); }
    void OnFrame(const engine::Frame& /*frame*/) override { ++frames; }
    int frames = 0;
};
class Brain : public Component {
public:
    Brain() { TakePart(engine::phases::kFixedStep | engine::phases::kFrame); }
    void OnFixedStep(const engine::Frame& /*frame*/) override { ++thoughts; }
    void OnFrame(const engine::Frame& /*frame*/) override { ++thoughts; }
    int thoughts = 0;
};
// Data and event holders: no callback of the frame.
template <int N>
class Holder : public Component {
public:
    int value = N;
};

SceneObject& AddUnit(World& world) {
    SceneObject& unit = world.CreateSceneObject("unit");
    unit.AddComponent<Holder<0>>();
    unit.AddComponent<Holder<1>>();
    unit.AddComponent<Steering>();
    unit.AddComponent<Holder<2>>();
    unit.AddComponent<Holder<3>>();
    unit.AddComponent<Brain>();
    unit.AddComponent<Holder<4>>();
    unit.AddComponent<Holder<5>>();
    unit.AddComponent<Holder<6>>();
    unit.AddComponent<Bar>();
    return unit;
}

// One frame holding exactly one fixed step: the pending starts, OnFixedStep, OnFrame, routines, destruction.
void BM_FrameLoopUnits(benchmark::State& state) {
    Engine engine{EngineOptions{.headless = true, .fixedStepSeconds = 1.0f / 60, .targetFrameRate = 60}};
    for (int i = 0; i < kObjects; ++i)
        AddUnit(engine.world());
    engine.RunFrames(2);
    bench::StepTimes times;
    for (auto _ : state)
        times.Time([&] { engine.RunFrame(); });
    times.ReportMicroseconds(state);
}
BENCHMARK(BM_FrameLoopUnits)->Unit(benchmark::kMicrosecond);

// A unit's controller asking for its siblings, as it does every step: the first, a middle one and the last.
void BM_GetComponentOnUnit(benchmark::State& state) {
    Engine engine;
    std::vector<SceneObject*> units;
    for (int i = 0; i < kObjects; ++i)
        units.push_back(&AddUnit(engine.world()));
    std::size_t next = 0;
    for (auto _ : state) {
        SceneObject& unit = *units[next];
        benchmark::DoNotOptimize(unit.GetComponent<Holder<0>>());
        benchmark::DoNotOptimize(unit.GetComponent<Brain>());
        benchmark::DoNotOptimize(unit.GetComponent<Bar>());
        next = (next + 1) % units.size();
    }
}
BENCHMARK(BM_GetComponentOnUnit);

}  // namespace
