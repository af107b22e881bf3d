#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/navigation/NavAgent.h"
#include "platform/engine/navigation/NavBlocker.h"
#include "platform/engine/navigation/NavGround.h"
#include "platform/engine/navigation/NavigationSystem.h"

// Small stages made of scene objects for the navigation component tests: a surface on a root object, ground and
// walls as colliders under it. The ground's top is at y = 0.
namespace engine::navscene {

// Agents stand on the mesh, which is only within half a cell height of the ground: compare across the ground.
float Apart(Vector3 a, Vector3 b);
// Degrees about the vertical axis, 0 facing +z, 90 facing +x.
float HeadingOf(const Transform& t);

// An engine with one fixed step per frame, the physics and navigation types registered and the log captured.
class NavScene : public ::testing::Test {
public:
    static constexpr float kStep = 0.02f;
    static constexpr int kFramesPerSecond = 50;

    void SetUp() override;
    void TearDown() override;

    // A stage root that waits inactive, the way a loaded scene does, until Activate: its surface builds then, from
    // what was put under it. Tiles of 6.4 m, so that even small stages span several.
    SceneObject& Stage(const std::string& name = "Stage");
    SceneObject& Ground(SceneObject& stage, float size = 40);
    // A box standing on the ground (or floating, for its centre's height) around `center`, turned yaw degrees.
    SceneObject& Wall(SceneObject& stage, const std::string& name, Vector3 center, Vector3 size, float yaw = 0);
    // A 3 m wall across the middle: x in [-0.5, 0.5], z in [-10, 10].
    SceneObject& StageWithWall();
    SceneObject& FlatStage();

    // A yard walled in east of the centre, x in [8, 16] and z in [-4, 4], entered through a 2 m gap in its west
    // wall that the gate (a box collider with an obstacle) closes.
    struct Yard {
        SceneObject* stage = nullptr;
        SceneObject* gate = nullptr;
        Vector3 inside{10.5f, 0, 0};
        float westWallX = 8;
    };
    Yard WalledYard();
    static void Activate(SceneObject& stage) { stage.SetActive(true); }

    NavAgent& Agent(const std::string& name, Vector3 position);

    // Runs frames until `done` holds, calling `each` after every frame; the frames run, or -1 when `limit` ran out.
    int RunUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each = {});
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }

    NavigationSystem& navigation() { return engine.GetSubsystem<NavigationSystem>(); }

    Engine engine{EngineOptions{.headless = true, .fixedStepSeconds = kStep, .targetFrameRate = kFramesPerSecond}};
    World& world = engine.world();
    std::vector<std::string> logged;
};

}  // namespace engine::navscene
