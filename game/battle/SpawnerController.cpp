/*
 * Turns battle events and touches into calls on the Spawner. A battle start enables the component
 * and gives the spawner its pool; from then on a fixed step asks CanSpawn, then PointerOverUI, and
 * then casts a ray in Spawn, where a hit outside a restricted area becomes one unit. The finish
 * only clears battleStarted, which ends the spawning; the component stays enabled until the battle
 * screen closes. spawnStarted carries the running sequence from step to step.
 */
#include "game/battle/SpawnerController.h"

#include "game/battle/Battle.h"
#include "game/battle/Spawner.h"
#include "game/battle/StageRestrictedArea.h"
#include "game/battle/UnitPool.h"
#include "game/data/Reinforcements.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/PhysicsSystem.h"
#include "platform/engine/view/Camera.h"
#include "platform/ui/widgets/UiPointer.h"

namespace Project_Karvold {

namespace {
using CustomHandler = TorvaneInt::EventSystem::CustomEvent::Handler;
using EmptyHandler = TorvaneInt::EventSystem::EmptyEvent::Handler;
}  // namespace

void SpawnerController::OnFirstFrame(const engine::Frame& /*frame*/) {
    if (_onBattleStart)
        _onBattleStart->Subscribe(CustomHandler::Of<&SpawnerController::HandleBattleStart>(this));
    if (_onBattleFinish)
        _onBattleFinish->Subscribe(CustomHandler::Of<&SpawnerController::HandleBattleFinish>(this));
    if (_onScreenClose)
        _onScreenClose->Subscribe(EmptyHandler::Of<&SpawnerController::HandleScreenClose>(this));
    subscribed = true;
    // Outside a started battle the component is switched off, and HandleBattleStart switches it on
    // again.
    SetEnabled(_battle && _battle->State() == BattleStates::Started);
}

void SpawnerController::OnDestroyed() {
    // OnFirstFrame sets the flag once it has subscribed, so a component destroyed before its first
    // frame has nothing to undo.
    if (!subscribed)
        return;
    if (_onBattleStart)
        _onBattleStart->Unsubscribe(CustomHandler::Of<&SpawnerController::HandleBattleStart>(this));
    if (_onBattleFinish)
        _onBattleFinish->Unsubscribe(CustomHandler::Of<&SpawnerController::HandleBattleFinish>(this));
    if (_onScreenClose)
        _onScreenClose->Unsubscribe(EmptyHandler::Of<&SpawnerController::HandleScreenClose>(this));
    subscribed = false;
}

void SpawnerController::HandleBattleStart(engine::Object*, const std::any&) {
    SetEnabled(true);
    if (!_spawner)
        throw engine::ArgumentNullError("_spawner");
    _spawner->Construct(_unitPool);
    // Set last: if the spawner or its pool is missing, the error leaves the flag as it was.
    battleStarted = true;
}

void SpawnerController::HandleBattleFinish(engine::Object*, const std::any&) {
    // The units stay on the field after the finish; they go back to the pool when the battle
    // screen closes.
    battleStarted = false;
}

void SpawnerController::HandleScreenClose(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) {
    const auto* screen = dynamic_cast<const engine::Component*>(sender);
    // A sender that is no component or is registered under another name is ignored, so closing
    // another screen leaves the units standing.
    if (!screen || screen->TypeName() != BATTLE_SCREEN_TYPE)
        return;
    SetEnabled(false);
    if (_spawner)
        _spawner->Clear();
}

void SpawnerController::OnFixedStep(const engine::Frame& frame) {
    // CanSpawn has to come first: it also ends a sequence whose touch is over, and its true
    // guarantees the touch that front() needs. A finger over a widget pauses the spawning but
    // leaves the sequence open.
    if (CanSpawn(frame.touches) && !PointerOverUI() && frame.physics)
        Spawn(frame.touches.front(), *frame.physics);
}

bool SpawnerController::CanSpawn(std::span<const engine::Touch> touches) {
    if (!battleStarted)
        return false;
    if (!touches.empty() && _reinforcements && _reinforcements->Current() > 0)
        return true;
    // Reached when the finger is up or the reinforcements are used up. With the count at 0 and the
    // finger still down, the first step announces the finish and the next finds spawnStarted false
    // and stays silent.
    ForgetRestrictedArea();
    if (spawnStarted) {
        spawnStarted = false;
        if (_onSpawnFinish)
            _onSpawnFinish->Invoke(this);
    }
    return false;
}

bool SpawnerController::PointerOverUI() {
    // The scene is searched once at most; if it holds no pointer, the finger counts as off the
    // widgets from then on.
    if (!_uiCamera && !uiCameraLooked) {
        _uiCamera = sceneObject().world()->FindFirst<toolkit::UiPointer>();
        uiCameraLooked = true;
    }
    const toolkit::UiPointer* ui = _uiCamera.Get();
    return ui && ui->IsPointerOverUi();
}

void SpawnerController::Spawn(const engine::Touch& touch, const engine::PhysicsSystem& physics) {
    currentInputPosition = {touch.position.x, touch.position.y, 0};
    if (!_battleCam)
        throw engine::ArgumentNullError("_battleCam");
    startRay = _battleCam->RayThrough(currentInputPosition);
    // A ray that meets nothing leaves both the sequence and the last shown area as they are.
    if (!physics.CastRay(startRay, hit, engine::Physics::kInfinity, engine::Layers(_layerMask),
                         engine::Physics::raysHitTriggers))
        return;
    engine::SceneObject& struck = hit.collider->sceneObject();
    if (struck.HasTag(RESTRICTED_AREA_TAG)) {
        auto* area = struck.GetComponent<StageRestrictedArea>();
        if (!area)
            throw engine::MissingComponentError("StageRestrictedArea", struck.name());
        // One area is shown at a time, so a finger sliding from one into the next hides the first.
        // Crossing an area does not end the sequence.
        if (StageRestrictedArea* last = lastRestrictedArea.Get(); last && last != area)
            last->Hide();
        area->Show();
        lastRestrictedArea = area;
        return;
    }
    ForgetRestrictedArea();
    // The start is announced before the first unit is spawned: a touch that meets open ground on
    // three steps gives one start and three units.
    if (!spawnStarted) {
        spawnStarted = true;
        if (_onSpawnStart)
            _onSpawnStart->Invoke(this);
    }
    _spawner->Spawn(hit.point);
}

void SpawnerController::ForgetRestrictedArea() {
    if (StageRestrictedArea* last = lastRestrictedArea.Get())
        last->Hide();
    lastRestrictedArea = nullptr;
}

void SpawnerController::Register(engine::TypeRegistry& types) {
    // Fields not marked as required may stay unset: _uiCamera is looked up in the scene, and
    // without _battle the component starts switched off.
    types.Register<SpawnerController>("SpawnerController")
        .Field("_battleCam", &SpawnerController::_battleCam)
        .Required()
        .Field("_layerMask", &SpawnerController::_layerMask)
        .Field("_unitPool", &SpawnerController::_unitPool)
        .Required()
        .Field("_uiCamera", &SpawnerController::_uiCamera)
        .Field("_spawner", &SpawnerController::_spawner)
        .Required()
        .Field("_battle", &SpawnerController::_battle)
        .Field("_reinforcements", &SpawnerController::_reinforcements)
        .Required()
        .Field("_onSpawnStart", &SpawnerController::_onSpawnStart)
        .Field("_onSpawnFinish", &SpawnerController::_onSpawnFinish)
        .Required()
        .Field("_onBattleStart", &SpawnerController::_onBattleStart)
        .Required()
        .Field("_onBattleFinish", &SpawnerController::_onBattleFinish)
        .Field("_onScreenClose", &SpawnerController::_onScreenClose);
}

}  // namespace Project_Karvold
