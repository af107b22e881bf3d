/*
 * Builds the small stages, walls and agents that the navigation component tests share, and runs
 * the engine for them. A stage root is created inactive with its surface on it, and ground and
 * walls are then put under it, so that a later activation builds the mesh from the finished scene.
 * Log text goes into a list of the fixture for as long as a test runs.
 */
#include "tests/platform/engine/navigation/NavScene.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/navigation/NavigationTypes.h"
#include "platform/engine/physics/BoxVolume.h"
#include "platform/engine/physics/GroundVolume.h"
#include "platform/engine/physics/PhysicsTypes.h"

namespace engine::navscene {

float Apart(Vector3 a, Vector3 b) {
    // Leaves y out, so two points one above the other are 0 apart.
    return std::hypot(a.x - b.x, a.z - b.z);
}

float HeadingOf(const Transform& t) {
    const Vector3 f = t.forward();
    // The x comes first, unlike the usual order, so a forward of (1, 0, 0) gives 90 and (0, 0, 1)
    // gives 0.
    return std::atan2(f.x, f.z) * math::kRad2Deg;
}

void NavScene::SetUp() {
    RegisterPhysicsTypes(engine::TypeRegistry::Instance());
    RegisterNavigationTypes(engine::TypeRegistry::Instance());
    // The sink holds a pointer to this fixture, so TearDown must take it out before the fixture
    // goes away.
    Log::SetSink([this](LogLevel, std::string_view text) { logged.emplace_back(text); });
}

void NavScene::TearDown() {
    Log::SetSink({});
}

SceneObject& NavScene::Stage(const std::string& name) {
    SceneObject& stage = world.CreateSceneObject(name);
    // Must come before the surface is added, which would otherwise try to build with nothing under
    // it.
    stage.SetActive(false);
    auto& surface = stage.AddComponent<NavGround>();
    NavBuildSettings settings = surface.buildSettings();
    // At 32 a tile is 6.4 m wide, 0.2 m for each unit. The other settings keep the surface's
    // defaults.
    settings.tileSize = 32;
    surface.SetBuildSettings(settings);
    return stage;
}

SceneObject& NavScene::Ground(SceneObject& stage, float size) {
    SceneObject& ground = world.CreateSceneObject("Ground", &stage.transform());
    ground.AddComponent<GroundVolume>().SetSize({size, 0, size});
    return ground;
}

SceneObject& NavScene::Wall(SceneObject& stage, const std::string& name, Vector3 center, Vector3 size, float yaw) {
    SceneObject& wall = world.CreateSceneObject(name, &stage.transform());
    wall.transform().SetPosition(center);
    wall.transform().SetRotation(Quaternion::Euler({0, yaw, 0}));
    wall.AddComponent<BoxVolume>().SetSize(size);
    return wall;
}

SceneObject& NavScene::StageWithWall() {
    SceneObject& stage = FlatStage();
    Wall(stage, "Wall", {0, 1.5f, 0}, {1, 3, 20});
    return stage;
}

SceneObject& NavScene::FlatStage() {
    SceneObject& stage = Stage();
    Ground(stage);
    return stage;
}

NavScene::Yard NavScene::WalledYard() {
    Yard yard;
    yard.stage = &FlatStage();
    SceneObject& s = *yard.stage;
    Wall(s, "North", {12, 1.5f, 4}, {8.5f, 3, 0.5f});
    Wall(s, "South", {12, 1.5f, -4}, {8.5f, 3, 0.5f});
    Wall(s, "East", {16, 1.5f, 0}, {0.5f, 3, 8.5f});
    Wall(s, "WestNorth", {8, 1.5f, 2.5f}, {0.5f, 3, 3});
    Wall(s, "WestSouth", {8, 1.5f, -2.5f}, {0.5f, 3, 3});
    // The west pieces end at z = 1 and z = -1. The gate is 2.2 m wide and so overlaps each of them
    // by 0.1 m, leaving no slit.
    yard.gate = &Wall(s, "Gate", {8, 1.5f, 0}, {0.5f, 3, 2.2f});
    // Makes the gate an obstacle that can be taken away later, where a plain wall would be built
    // into the mesh.
    yard.gate->AddComponent<NavBlocker>().SetSize({0.5f, 3, 2.2f});
    return yard;
}

NavAgent& NavScene::Agent(const std::string& name, Vector3 position) {
    SceneObject& go = world.CreateSceneObject(name);
    // Set before the agent component is added, so that it joins the crowd at this place.
    go.transform().SetPosition(position);
    return go.AddComponent<NavAgent>();
}

int NavScene::RunUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each) {
    // Counts from 1 and runs a frame before asking, so success is above 0 even if the condition
    // held beforehand.
    for (int frame = 1; frame <= limit; ++frame) {
        engine.RunFrame();
        if (each) {
            each();
        }
        if (done()) {
            return frame;
        }
    }
    return -1;
}

}  // namespace engine::navscene
