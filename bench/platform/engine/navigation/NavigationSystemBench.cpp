#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/navigation/NavAgent.h"
#include "platform/engine/navigation/NavBlocker.h"
#include "platform/engine/navigation/NavGround.h"
#include "platform/engine/navigation/NavigationSystem.h"
#include "platform/engine/physics/BoxVolume.h"
#include "platform/engine/physics/GroundVolume.h"

namespace {

using engine::Engine;
using engine::NavAgent;
using engine::SceneObject;
using engine::Vector3;

// One fixed step per frame, as the game runs at 50 frames a second.
engine::EngineOptions OneStepAFrame() {
    return {.headless = true, .fixedStepSeconds = 0.02f, .targetFrameRate = 50};
}

SceneObject& Box(engine::World& world, SceneObject& stage, Vector3 center, Vector3 size, float yaw = 0) {
    SceneObject& go = world.CreateSceneObject("Wall", &stage.transform());
    go.transform().SetPosition(center);
    go.transform().SetRotation(engine::Quaternion::Euler({0, yaw, 0}));
    go.AddComponent<engine::BoxVolume>().SetSize(size);
    return go;
}

// The stage-sized field of the navigation world's benchmarks, made of scene objects: 200 x 200 m of ground, a broken
// wall line across the middle that armies must funnel through, and a scatter of buildings on both sides.
SceneObject& BattleField(engine::World& world) {
    SceneObject& stage = world.CreateSceneObject("Stage");
    stage.SetActive(false);
    stage.AddComponent<engine::NavGround>();
    SceneObject& ground = world.CreateSceneObject("Ground", &stage.transform());
    ground.AddComponent<engine::GroundVolume>().SetSize({200, 0, 200});
    for (float z = -96; z < 96; z += 12) {
        Box(world, stage, {0, 2, z + 4}, {1.5f, 4, 8});  // 8 m of wall, then a 4 m gap
    }
    for (int i = 0; i < 24; ++i) {
        const float x = (i % 2 ? 1.0f : -1.0f) * (20.0f + 7.0f * static_cast<float>(i % 6));
        const float z = -80.0f + 7.0f * static_cast<float>(i);
        Box(world, stage, {x, 3, z}, {5, 6, 4}, 15.0f * static_cast<float>(i % 4));
    }
    return stage;
}

// One engine frame (one fixed step) of two armies of agent components crossing the field through each other and
// the gaps in the wall, their objects moved and turned by the crowd. Argument: agents in all.
void BM_NavigationFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine(OneStepAFrame());
    engine::World& world = engine.world();
    BattleField(world).SetActive(true);
    constexpr int kRanks = 10;
    const int files = count / 2 / kRanks;
    for (int side = -1; side <= 1; side += 2) {
        for (int rank = 0; rank < kRanks; ++rank) {
            for (int file = 0; file < files; ++file) {
                const float x = static_cast<float>(side) * (60.0f + 1.2f * static_cast<float>(rank));
                const float z = 1.2f * static_cast<float>(file - files / 2);
                SceneObject& unit = world.CreateSceneObject("Unit");
                unit.transform().SetPosition({x, 0, z});
                unit.AddComponent<NavAgent>().SetDestination({-x, 0, z});
            }
        }
    }
    // Let the first paths settle, so the frames measured are ones of a crowd under way.
    engine.RunFrames(100);
    for (auto _ : state) {
        engine.RunFrame();
    }
    state.counters["agents"] = static_cast<double>(engine.GetSubsystem<engine::NavigationSystem>().agentCount());
}
BENCHMARK(BM_NavigationFrame)
    ->ArgName("agents")
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(200)  // the same four seconds of the march every run, so runs compare
    ->Unit(benchmark::kMillisecond);

// A castle wall falls: its object is deactivated, and the next path query rebuilds the tiles under it and walks
// through the breach. Argument: wall length (m).
void BM_WallFallsThenPath(benchmark::State& state) {
    const float length = static_cast<float>(state.range(0));
    Engine engine(OneStepAFrame());
    engine::World& world = engine.world();
    BattleField(world).SetActive(true);
    SceneObject& wall = world.CreateSceneObject("CastleWall");
    wall.transform().SetPosition({40, 2, 10});
    wall.AddComponent<engine::NavBlocker>().SetSize({length, 4, 1.5f});
    SceneObject& unit = world.CreateSceneObject("Unit");
    unit.transform().SetPosition({40, 0, 5});
    const NavAgent& agent = unit.AddComponent<NavAgent>();
    engine::NavWorld& nav = engine.GetSubsystem<engine::NavigationSystem>().navWorld();
    nav.Flush();
    engine::NavPath path;
    for (auto _ : state) {
        wall.SetActive(false);
        agent.CalculatePath({40, 0, 15}, path);
        state.PauseTiming();
        if (path.status != engine::PathStatus::Complete || path.corners.size() != 2) {
            state.SkipWithError("no straight path through the breach");
            break;
        }
        wall.SetActive(true);
        nav.Flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WallFallsThenPath)->ArgName("length")->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
