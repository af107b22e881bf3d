#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/physics/CollisionWorld.h"

namespace {

using engine::Quaternion;
using engine::Ray;
using engine::Vector3;
using namespace engine::physics;

constexpr int kCastleParts = 50;
constexpr int kUnits = 500;
constexpr int kAreas = 50;
constexpr int kGroundLayer = 0;
constexpr int kCastleLayer = 8;
constexpr int kUnitLayer = 9;

BodyDesc Body(Shape shape, Vector3 position, int layer, Motion motion = Motion::Static) {
    BodyDesc desc;
    desc.shape = shape;
    desc.pose.position = position;
    desc.layer = layer;
    desc.motion = motion;
    return desc;
}

// Home of unit i: a 25 x 20 block in front of the castle, 1.6 m apart, so neighbours sometimes touch as they move.
Vector3 UnitHome(int i) {
    return {-20 + 1.6f * static_cast<float>(i % 25), 0, -30 + 1.6f * static_cast<float>(i / 25)};
}

// A stage: the ground, a castle of walls and towers at the far end, and the player's units in the field.
void BuildStage(CollisionWorld& world) {
    world.Add(Body(Shape::Ground(60, 60), {}, kGroundLayer));
    for (int i = 0; i < kCastleParts; ++i) {
        const float angle = 2 * engine::math::kPi * static_cast<float>(i) / kCastleParts;
        BodyDesc part = Body(Shape::Box({1.5f, 3 + static_cast<float>(i % 3), 0.5f}, {0, 3, 0}),
                             {18 * std::cos(angle), 0, 30 + 12 * std::sin(angle)}, kCastleLayer);
        part.pose.rotation = Quaternion::AngleAxis(angle * engine::math::kRad2Deg, Vector3::Up());
        world.Add(part);
    }
}

std::vector<BodyId> AddUnits(CollisionWorld& world) {
    std::vector<BodyId> units;
    for (int i = 0; i < kUnits; ++i) {
        units.push_back(
            world.Add(Body(Shape::Capsule(0.5f, 2, {0, 1, 0}), UnitHome(i), kUnitLayer, Motion::Kinematic)));
    }
    return units;
}

// One spawn ray: the battle camera looks at the field from behind and above; touches sweep the whole stage.
void BM_CollisionWorldCastRayStage(benchmark::State& state) {
    CollisionWorld world;
    BuildStage(world);
    AddUnits(world);
    std::vector<Ray> rays;
    const Vector3 camera{0, 40, -70};
    for (int x = -8; x < 8; ++x) {
        for (int z = -8; z < 8; ++z) {
            const Vector3 target{4.0f * static_cast<float>(x), 0, 5 + 4.0f * static_cast<float>(z)};
            rays.push_back({camera, (target - camera).Normalized()});
        }
    }
    const engine::Layers mask =
        engine::Layers::Layer(kGroundLayer) | engine::Layers::Layer(kCastleLayer) | engine::Layers::Layer(kUnitLayer);
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        const auto hit = world.CastRay(rays[next], std::numeric_limits<float>::infinity(), mask);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
        next = (next + 1) % rays.size();
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CollisionWorldCastRayStage);

// One fixed step of the engine's physics: every unit's collider follows its object, then the pairs are found.
void BM_CollisionWorldTriggerStep(benchmark::State& state) {
    CollisionWorld world;
    world.Add(Body(Shape::Ground(60, 60), {}, kGroundLayer));
    for (int i = 0; i < kAreas; ++i) {
        BodyDesc area = Body(Shape::Box({3, 2, 3}, {0, 2, 0}),
                             {-24 + 5.0f * static_cast<float>(i % 10), 0, -34 + 7.0f * static_cast<float>(i / 10)}, 1);
        area.isTrigger = true;
        world.Add(area);
    }
    const std::vector<BodyId> units = AddUnits(world);
    world.Step();

    int step = 0;
    std::size_t events = 0;
    for (auto _ : state) {
        for (int i = 0; i < kUnits; ++i) {
            // Each unit circles its home at 5 cm a step, out of phase with its neighbours.
            const float angle = 0.05f * static_cast<float>(step) + 0.7f * static_cast<float>(i);
            Pose pose;
            pose.position = UnitHome(i) + Vector3{std::cos(angle), 0, std::sin(angle)};
            world.SetPose(units[static_cast<std::size_t>(i)], pose);
        }
        events += world.Step().size();
        ++step;
    }
    state.counters["events_per_step"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CollisionWorldTriggerStep)->Unit(benchmark::kMicrosecond);

}  // namespace
