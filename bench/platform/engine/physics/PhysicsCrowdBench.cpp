#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/platform/engine/StepTimes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/BoxVolume.h"
#include "platform/engine/physics/CapsuleVolume.h"
#include "platform/engine/physics/GroundVolume.h"
#include "platform/engine/physics/MovingBody.h"
#include "platform/engine/physics/PhysicsSystem.h"

// The physics step under a big crowd: most units standing still, and a thousand units pressed against a wall.
namespace {

using namespace engine;

constexpr int kUnits = 1000;
constexpr int kCastleLayer = 8;
constexpr int kUnitLayer = 9;

// Hears every contact, as a unit's health, attack and sound components do.
class Listener : public Component {
public:
    Listener() { TakePart(engine::phases::kVolumeEnter | engine::phases::kContact); }
    void OnVolumeEnter(Volume&) override { ++events; }
    void OnContact(Volume&) override { ++events; }
    static inline std::size_t events = 0;
};
// The rest of a unit: components that hear nothing.
template <int N>
class Part : public Component {};

// A deterministic wobble in [-1, 1], as the crowd's separation shuffles packed agents.
float Wobble(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void AddGround(World& world) {
    world.CreateSceneObject("ground").AddComponent<GroundVolume>().SetSize({200, 0, 200});
}

// A unit as the game builds one: MovingBody, capsule and nine more components.
Transform& AddUnit(World& world, Vector3 position) {
    SceneObject& unit = world.CreateSceneObject("unit");
    unit.SetLayer(kUnitLayer);
    unit.transform().SetPosition(position);
    unit.AddComponent<MovingBody>();
    unit.AddComponent<CapsuleVolume>().SetCenter({0, 1, 0});
    unit.AddComponent<Listener>();
    unit.AddComponent<Part<0>>();
    unit.AddComponent<Part<1>>();
    unit.AddComponent<Part<2>>();
    unit.AddComponent<Part<3>>();
    unit.AddComponent<Part<4>>();
    unit.AddComponent<Part<5>>();
    unit.AddComponent<Listener>();
    return unit.transform();
}

// 1000 units spread over the field with a castle of 100 wall pieces; a tenth of the units walk each step.
void BM_PhysicsSyncMostlyStill(benchmark::State& state) {
    Engine engine;
    World& world = engine.world();
    PhysicsSystem& physics = engine.GetSubsystem<PhysicsSystem>();
    AddGround(world);
    for (int i = 0; i < 100; ++i) {
        SceneObject& wall = world.CreateSceneObject("wall");
        wall.SetLayer(kCastleLayer);
        wall.transform().SetPosition({-80 + 1.6f * static_cast<float>(i), 0, 60});
        wall.AddComponent<BoxVolume>().SetSize({1.5f, 6, 1});
    }
    std::vector<Transform*> units;
    for (int i = 0; i < kUnits; ++i)
        units.push_back(
            &AddUnit(world, {-60 + 3.0f * static_cast<float>(i % 40), 0, -60 + 3.0f * static_cast<float>(i / 40)}));
    physics.PhysicsStep(0.02f);
    bench::StepTimes times;
    for (auto _ : state) {
        for (std::size_t i = 0; i < units.size(); i += 10)
            units[i]->Translate({0.05f, 0, 0});
        times.Time([&] { physics.PhysicsStep(0.02f); });
    }
    times.ReportMicroseconds(state);
}
BENCHMARK(BM_PhysicsSyncMostlyStill)->Unit(benchmark::kMicrosecond);

// 1000 units packed shoulder to shoulder against a long box wall, each shuffled by up to 3 cm a step, so that
// neighbours keep touching and letting go as a pressed crowd does.
void BM_PhysicsPackedAgainstWall(benchmark::State& state) {
    Engine engine;
    World& world = engine.world();
    PhysicsSystem& physics = engine.GetSubsystem<PhysicsSystem>();
    AddGround(world);
    SceneObject& wall = world.CreateSceneObject("wall");
    wall.SetLayer(kCastleLayer);
    wall.transform().SetPosition({0, 0, 0.5f});
    wall.AddComponent<BoxVolume>().SetSize({60, 8, 1});
    constexpr int kRow = 50;
    std::vector<Transform*> units;
    std::vector<Vector3> homes;
    for (int i = 0; i < kUnits; ++i) {
        const int row = i / kRow;
        const float shift = row % 2 == 0 ? 0.0f : 0.5f;
        const Vector3 home{-25 + shift + static_cast<float>(i % kRow), 0, -0.5f - 0.87f * static_cast<float>(row)};
        homes.push_back(home);
        units.push_back(&AddUnit(world, home));
    }
    physics.PhysicsStep(0.02f);
    Listener::events = 0;
    std::uint32_t seed = 7;
    bench::StepTimes times;
    for (auto _ : state) {
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i]->SetPosition(homes[i] + Vector3{0.03f * Wobble(seed), 0, 0.03f * Wobble(seed)});
        times.Time([&] { physics.PhysicsStep(0.02f); });
    }
    times.ReportMicroseconds(state);
    state.counters["calls_per_step"] = static_cast<double>(Listener::events) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsPackedAgainstWall)->Unit(benchmark::kMicrosecond);

}  // namespace
