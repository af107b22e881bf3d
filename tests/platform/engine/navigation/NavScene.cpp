/*
 * Builds the small scenes of the component tests out of plain objects with colliders, and drives
 * the engine frame by frame. A stage comes first, is filled with ground and walls while inactive,
 * and builds its mesh once a test activates it. Log messages are gathered between SetUp and
 * TearDown.
 */
#include "tests/platform/engine/navigation/NavScene.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/navigation/NavigationTypes.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/GroundCollider.h"
#include "platform/engine/physics/PhysicsTypes.h"

namespace engine::navscene {

float Apart(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float HeadingOf(const Transform& t) {
    // The arguments are x then z, so forward (1, 0, 0) gives atan2(1, 0), which is 90 degrees.
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * math::kRad2Deg;
}

void NavScene::SetUp() {
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    Log::SetSink([this](LogLevel, std::string_view text) { logged.emplace_back(text); });
}

void NavScene::TearDown() {
    // The sink holds a pointer to this fixture, which is gone after the test, so it must not stay
    // installed.
    Log::SetSink({});
}

GameObject& NavScene::Stage(const std::string& name) {
    GameObject& stage = world.CreateGameObject(name);
    // Comes before the surface is added; an active object would start its build with no scenery
    // under it.
    stage.SetActive(false);
    auto& surface = stage.AddComponent<NavMeshSurface>();
    NavBuildSettings settings = surface.buildSettings();
    settings.tileSize = 32;
    surface.SetBuildSettings(settings);
    return stage;
}

GameObject& NavScene::Ground(GameObject& stage, float size) {
    GameObject& ground = world.CreateGameObject("Ground", &stage.transform());
    ground.AddComponent<GroundCollider>().SetSize({size, 0, size});
    return ground;
}

GameObject& NavScene::Wall(GameObject& stage, const std::string& name, Vector3 center, Vector3 size, float yaw) {
    GameObject& wall = world.CreateGameObject(name, &stage.transform());
    wall.transform().SetPosition(center);
    wall.transform().SetRotation(Quaternion::Euler({0, yaw, 0}));
    wall.AddComponent<BoxCollider>().SetSize(size);
    return wall;
}

GameObject& NavScene::StageWithWall() {
    GameObject& stage = FlatStage();
    Wall(stage, "Wall", {0, 1.5f, 0}, {1, 3, 20});
    return stage;
}

GameObject& NavScene::FlatStage() {
    GameObject& stage = Stage();
    Ground(stage);
    return stage;
}

NavScene::Yard NavScene::WalledYard() {
    Yard yard;
    yard.stage = &FlatStage();
    GameObject& s = *yard.stage;
    Wall(s, "North", {12, 1.5f, 4}, {8.5f, 3, 0.5f});
    Wall(s, "South", {12, 1.5f, -4}, {8.5f, 3, 0.5f});
    Wall(s, "East", {16, 1.5f, 0}, {0.5f, 3, 8.5f});
    Wall(s, "WestNorth", {8, 1.5f, 2.5f}, {0.5f, 3, 3});
    Wall(s, "WestSouth", {8, 1.5f, -2.5f}, {0.5f, 3, 3});
    // 2.2 m in a 2 m gap: the gate overlaps each wall end by 0.1 m, leaving no slit.
    yard.gate = &Wall(s, "Gate", {8, 1.5f, 0}, {0.5f, 3, 2.2f});
    yard.gate->AddComponent<NavMeshObstacle>().SetSize({0.5f, 3, 2.2f});
    return yard;
}

NavMeshAgent& NavScene::Agent(const std::string& name, Vector3 position) {
    GameObject& go = world.CreateGameObject(name);
    go.transform().SetPosition(position);
    return go.AddComponent<NavMeshAgent>();
}

int NavScene::RunUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each) {
    // Counts from 1 and tests the condition only after a frame, so one that already holds still
    // costs a frame and returns 1.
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
