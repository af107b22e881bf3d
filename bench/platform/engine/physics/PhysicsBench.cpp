/*
 * Times the physics step and ray casts on generated stages. Both benchmarks build a fresh engine,
 * fill its world through the Add helpers and run one physics step before the loop, so that setup
 * stays out of the measurement. The first then moves the units and steps the physics in each
 * iteration, while listeners add their callbacks to one shared counter, reported per step. The
 * second leaves its stage still and casts one ray per iteration, reporting the share that hit.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/physics/BoxVolume.h"
#include "platform/engine/physics/CapsuleVolume.h"
#include "platform/engine/physics/GroundVolume.h"
#include "platform/engine/physics/MovingBody.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsSystem.h"

// The collision world's own benchmarks measured through the engine's components: the same stage, units and areas,
// with transforms to follow and events to deliver to components.
namespace {

using namespace engine;

constexpr int kCastleParts = 50;
constexpr int kUnits = 500;
constexpr int kAreas = 50;
constexpr int kGroundLayer = 0;
constexpr int kAreaLayer = 1;
constexpr int kCastleLayer = 8;
constexpr int kUnitLayer = 9;

// Counts what it hears, as a unit's or an area's components would react.
class Listener : public Component {
public:
    Listener() { TakePart(engine::phases::kVolumeEnter | engine::phases::kVolumeLeave | engine::phases::kContact); }
    void OnVolumeEnter(Volume&) override { ++events; }
    void OnVolumeLeave(Volume&) override { ++events; }
    void OnContact(Volume&) override { ++events; }
    // One total for all listeners. It outlives a benchmark run, so a run has to zero it before its
    // timed loop.
    static inline std::size_t events = 0;
};

// Lays the units out in rows of 25, 1.6 apart both ways: unit 26 has column 1 and row 1, so
// (-18.4, 0, -28.4).
Vector3 UnitHome(int i) {
    return {-20 + 1.6f * static_cast<float>(i % 25), 0, -30 + 1.6f * static_cast<float>(i / 25)};
}

void AddGround(World& world) {
    SceneObject& ground = world.CreateSceneObject("ground");
    ground.SetLayer(kGroundLayer);
    ground.AddComponent<GroundVolume>().SetSize({120, 0, 120});
}

// Puts the parts on an ellipse about (0, 0, 30), with radii 18 along x and 12 along z; part 0
// stands at (18, 0, 30).
void AddCastle(World& world) {
    for (int i = 0; i < kCastleParts; ++i) {
        const float angle = 2 * math::kPi * static_cast<float>(i) / kCastleParts;
        SceneObject& part = world.CreateSceneObject("part");
        part.SetLayer(kCastleLayer);
        part.transform().SetPosition({18 * std::cos(angle), 0, 30 + 12 * std::sin(angle)});
        part.transform().SetRotation(Quaternion::AngleAxis(angle * math::kRad2Deg, Vector3::Up()));
        auto& box = part.AddComponent<BoxVolume>();
        // Heights cycle through 6, 8 and 10 while the centre stays at 3, so the tops lie at 6, 7
        // and 8 and the taller boxes reach below y 0.
        box.SetSize({3, 6 + 2 * static_cast<float>(i % 3), 1});
        box.SetCenter({0, 3, 0});
    }
}

std::vector<Transform*> AddUnits(World& world) {
    std::vector<Transform*> units;
    for (int i = 0; i < kUnits; ++i) {
        SceneObject& unit = world.CreateSceneObject("unit");
        unit.SetLayer(kUnitLayer);
        unit.transform().SetPosition(UnitHome(i));
        unit.AddComponent<MovingBody>();
        unit.AddComponent<CapsuleVolume>().SetCenter({0, 1, 0});
        unit.AddComponent<Listener>();
        units.push_back(&unit.transform());
    }
    return units;
}

// One fixed step's physics: 500 units circle their homes at 5 cm a step among 50 trigger areas; every collider
// follows its object, the world steps and the events reach every component of both objects.
void BM_PhysicsTriggerPass(benchmark::State& state) {
    Engine engine;
    World& world = engine.world();
    PhysicsSystem& physics = engine.GetSubsystem<PhysicsSystem>();
    AddGround(world);
    for (int i = 0; i < kAreas; ++i) {
        SceneObject& area = world.CreateSceneObject("area");
        area.SetLayer(kAreaLayer);
        // Ten areas to a row. Boxes 6 wide at a spacing of 5 overlap their row neighbours by 1,
        // while rows 7 apart leave a gap of 1.
        area.transform().SetPosition(
            {-24 + 5.0f * static_cast<float>(i % 10), 0, -34 + 7.0f * static_cast<float>(i / 10)});
        auto& box = area.AddComponent<BoxVolume>();
        box.SetSize({6, 4, 6});
        box.SetCenter({0, 2, 0});
        box.SetIsTrigger(true);
        area.AddComponent<Listener>();
    }
    const std::vector<Transform*> units = AddUnits(world);
    physics.PhysicsStep(0.02f);
    // Drops whatever the step above delivered for units that start inside areas, so that the
    // counter covers the timed steps alone.
    Listener::events = 0;

    int step = 0;
    for (auto _ : state) {
        for (int i = 0; i < kUnits; ++i) {
            // Consecutive units are 0.7 radians out of phase, so neighbours move in different
            // directions. On a circle of radius 1, 0.05 radians gives the 5 cm a step.
            const float angle = 0.05f * static_cast<float>(step) + 0.7f * static_cast<float>(i);
            units[static_cast<std::size_t>(i)]->SetPosition(UnitHome(i) + Vector3{std::cos(angle), 0, std::sin(angle)});
        }
        physics.PhysicsStep(0.02f);
        ++step;
    }
    state.counters["calls_per_step"] = static_cast<double>(Listener::events) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsTriggerPass)->Unit(benchmark::kMicrosecond);

// One spawn ray through the facade on the stage: ground, castle and the player's units.
void BM_PhysicsCastRayStage(benchmark::State& state) {
    Engine engine;
    World& world = engine.world();
    AddGround(world);
    AddCastle(world);
    AddUnits(world);
    engine.GetSubsystem<PhysicsSystem>().PhysicsStep(0.02f);
    std::vector<Ray> rays;
    const Vector3 camera{0, 40, -70};
    for (int x = -8; x < 8; ++x) {
        for (int z = -8; z < 8; ++z) {
            // The 16 by 16 targets lie at y 0, with x from -32 to 28 and z from -27 to 33, across
            // the unit rows and the near side of the castle.
            const Vector3 target{4.0f * static_cast<float>(x), 0, 5 + 4.0f * static_cast<float>(z)};
            rays.push_back({camera, (target - camera).Normalized()});
        }
    }
    const Layers mask = Layers::Layer(kGroundLayer) | Layers::Layer(kCastleLayer) | Layers::Layer(kUnitLayer);
    std::size_t next = 0;
    int hits = 0;
    RayHit hit;
    for (auto _ : state) {
        hits += Physics::CastRay(rays[next], hit, Physics::kInfinity, mask) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
        next = (next + 1) % rays.size();
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsCastRayStage);

}  // namespace
