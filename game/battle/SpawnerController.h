#pragma once

#include <any>
#include <span>
#include <string>

#include "core/events/Channels.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Touch.h"
#include "platform/engine/physics/Physics.h"

namespace engine {
class Camera;
}
namespace toolkit {
class UiPointer;
}

namespace engine {
class PhysicsSystem;
}

namespace Project_Karvold {

class Battle;
class Reinforcements;
class Spawner;
class StageRestrictedArea;
class UnitPool;

// Reads the first finger on the battlefield: every fixed step while it is down and reinforcements remain, a ray from
// the battle camera through it spawns one unit where it meets the ground, unless it meets a restricted area (shown
// instead) or the finger is over a widget. One continuous touch is one spawn sequence, announced when its first unit
// lands and when the touch ends; a sequence still running when the battle finishes ends unannounced.
class SpawnerController : public engine::Component {
public:
    const std::string RESTRICTED_AREA_TAG;
    // The screens sit above the battle; the battle screen is told by the name its type is registered under.
    static constexpr const char* BATTLE_SCREEN_TYPE = "BattleScreen";

    SpawnerController() : RESTRICTED_AREA_TAG("RestrictedArea") { TakePart(engine::phases::kFixedStep); }

    bool SpawnStarted() const { return spawnStarted; }

    void OnFirstFrame(const engine::Frame& frame) override;
    void OnFixedStep(const engine::Frame& frame) override;
    void OnDestroyed() override;

    static void Register(engine::TypeRegistry& types);

private:
    bool CanSpawn(std::span<const engine::Touch> touches);
    // The first touch's ray, cast into the physics world, places the unit.
    void Spawn(const engine::Touch& touch, const engine::PhysicsSystem& physics);
    bool PointerOverUI();
    void ForgetRestrictedArea();

    void HandleBattleStart(engine::Object* sender, const std::any& data);
    void HandleBattleFinish(engine::Object* sender, const std::any& data);
    void HandleScreenClose(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs* data);

    engine::Ref<engine::Camera> _battleCam;
    int _layerMask = -1;  // the bits of the layers the ray can hit
    engine::Ref<UnitPool> _unitPool;
    engine::Ref<toolkit::UiPointer> _uiCamera;  // the first one in the scene when unset
    Spawner* _spawner = nullptr;
    Battle* _battle = nullptr;
    Reinforcements* _reinforcements = nullptr;
    TorvaneInt::EventSystem::EmptyEvent* _onSpawnStart = nullptr;
    TorvaneInt::EventSystem::EmptyEvent* _onSpawnFinish = nullptr;
    TorvaneInt::EventSystem::CustomEvent* _onBattleStart = nullptr;
    TorvaneInt::EventSystem::CustomEvent* _onBattleFinish = nullptr;
    TorvaneInt::EventSystem::EmptyEvent* _onScreenClose = nullptr;

    engine::Vector3 currentInputPosition;
    engine::RayHit hit;
    engine::Ray startRay;
    bool spawnStarted = false;
    engine::Ref<StageRestrictedArea> lastRestrictedArea;
    bool battleStarted = false;
    bool subscribed = false;
    bool uiCameraLooked = false;
};

}  // namespace Project_Karvold
