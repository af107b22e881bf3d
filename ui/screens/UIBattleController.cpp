/*
 * Runs the change from lobby to battle and back as two timed routines, and opens the result form
 * when the battle reports its end. Play and Stop each work out the delays, close the screen being
 * left and start a routine that swaps views and cameras, then opens the other screen. The finish
 * subscription spans the time between them, with hearsFinish recording whether it is held.
 */
#include "ui/screens/UIBattleController.h"

#include "game/battle/BattleController.h"
#include "game/combat/EnemyUnitsController.h"
#include "game/combat/PlayerUnitsController.h"
#include "game/combat/UnitProjectilesController.h"
#include "game/data/GameEnums.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/tween/AlphaTweener.h"
#include "ui/screens/BattleResultForm.h"
#include "ui/screens/BattleScreen.h"
#include "ui/screens/LobbyScreen.h"

namespace Project_Karvold::UI {

namespace {
using CustomHandler = TorvaneInt::EventSystem::CustomEvent::Handler;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* found = object.Get())
        found->SetActive(active);
}
}  // namespace

// Worked out anew for each change, so a changed cover duration counts from the next one. A cover
// of 1 s gives waits of 0.5 and 0.3 s, so the next screen opens at 0.8 s; without a cover both
// waits are 0.
void UIBattleController::ComputeDurations() {
    const float cover = _screenTransition ? _screenTransition->duration() : 0.0f;
    halfDuration = cover * 0.5f;
    pointThreeDuration = cover * 0.3f;
}

void UIBattleController::Play() {
    ComputeDurations();
    if (!_lobbyScreen)
        throw engine::ArgumentNullError("_lobbyScreen");
    _lobbyScreen->Close();
    StartRoutine(ChangeToBattle());
    // The flag keeps a repeated Play from subscribing the same handler twice, which would need two
    // removals.
    if (_onBattleFinish && !hearsFinish) {
        _onBattleFinish->Subscribe(CustomHandler::Of<&UIBattleController::HandleBattleFinish>(this));
        hearsFinish = true;
    }
}

engine::Routine UIBattleController::ChangeToBattle() {
    co_await engine::WaitSeconds{halfDuration};
    // The views and cameras are swapped before the battle starts, so its objects are already
    // active when BattleController::Play runs.
    SetActive(_lobbyView, false);
    SetActive(_lobbyCamera, false);
    SetActive(_battleView, true);
    SetActive(_battleCamera, true);
    BattleController::Play();
    // The spawner lays units down from the battle's first step, a finger still down from the play tap among them: a
    // unit laid down before the units' controllers listen would stand, unled and undying, for the rest of the battle.
    EnableControllers(true);
    // The preview goes only now, after the lobby view has been hidden, so it does not vanish while
    // the lobby is still in view.
    if (LobbyScreen* lobby = _lobbyScreen.Get(); lobby && lobby->StagePreview())
        sceneObject().world()->Destroy(lobby->StagePreview());
    co_await engine::WaitSeconds{pointThreeDuration};
    // Tested after the wait, as the reference is used only here and the screen could have gone in
    // the meantime.
    if (!_battleScreen)
        throw engine::ArgumentNullError("_battleScreen");
    _battleScreen->Open();
}

void UIBattleController::Stop() {
    ComputeDurations();
    if (!_battleScreen)
        throw engine::ArgumentNullError("_battleScreen");
    _battleScreen->Close();
    StartRoutine(ChangeToLobby());
    // From here on a reported finish no longer opens the result form, even while the change back
    // is running.
    StopHearing();
}

engine::Routine UIBattleController::ChangeToLobby() {
    // Comes before the first wait, so the controllers rest while the cover is still closing. After
    // a finished battle they are off already; this covers one that is left early.
    EnableControllers(false);
    co_await engine::WaitSeconds{halfDuration};
    SetActive(_lobbyView, true);
    SetActive(_lobbyCamera, true);
    // A battle may have ended before the player leaves, so stopping depends on its state, while
    // clearing the scene is done either way.
    if (BattleController::IsStarted())
        BattleController::Stop();
    BattleController::ClearScene();
    SetActive(_battleView, false);
    SetActive(_battleCamera, false);
    co_await engine::WaitSeconds{pointThreeDuration};
    if (!_lobbyScreen)
        throw engine::ArgumentNullError("_lobbyScreen");
    _lobbyScreen->Open();
}

// A controller that is not set is passed over, so the others still switch.
void UIBattleController::EnableControllers(bool enabled) {
    if (PlayerUnitsController* controller = _playerUnitsController.Get())
        controller->SetEnabled(enabled);
    if (EnemyUnitsController* controller = _enemyUnitsController.Get())
        controller->SetEnabled(enabled);
    if (UnitProjectilesController* controller = _unitProjectilesController.Get())
        controller->SetEnabled(enabled);
}

void UIBattleController::HandleBattleFinish(engine::Object*, const std::any& result) {
    // The pointer form of any_cast gives null for anything but exactly BattleResults, even for a
    // plain int of the same value. Such a result throws before the controllers are touched.
    const auto* value = std::any_cast<BattleResults>(&result);
    if (!value)
        throw engine::InvalidCastError();
    EnableControllers(false);
    if (!_battleResultForm)
        throw engine::ArgumentNullError("_battleResultForm");
    _battleResultForm->Open(*value);
}

// Can be called repeatedly: without a held subscription it only clears the flag. The handler is
// built from the same method and object as in Play, so that it matches the one to remove.
void UIBattleController::StopHearing() {
    if (hearsFinish && _onBattleFinish)
        _onBattleFinish->Unsubscribe(CustomHandler::Of<&UIBattleController::HandleBattleFinish>(this));
    hearsFinish = false;
}

// The channel's handler points at this object and must not outlast it, for instance when the
// object is destroyed during a battle.
void UIBattleController::OnDestroyed() {
    StopHearing();
}

void UIBattleController::Register(engine::TypeRegistry& types) {
    types.Register<UIBattleController>("UIBattleController")
        .Field("_lobbyScreen", &UIBattleController::_lobbyScreen)
        .Required()
        .Field("_lobbyView", &UIBattleController::_lobbyView)
        .Field("_lobbyCamera", &UIBattleController::_lobbyCamera)
        .Field("_battleScreen", &UIBattleController::_battleScreen)
        .Required()
        .Field("_battleView", &UIBattleController::_battleView)
        .Required()
        .Field("_battleCamera", &UIBattleController::_battleCamera)
        .Field("_battleResultForm", &UIBattleController::_battleResultForm)
        .Field("_screenTransition", &UIBattleController::_screenTransition)
        .Field("_playerUnitsController", &UIBattleController::_playerUnitsController)
        .Required()
        .Field("_enemyUnitsController", &UIBattleController::_enemyUnitsController)
        .Required()
        .Field("_unitProjectilesController", &UIBattleController::_unitProjectilesController)
        .Field("_onBattleFinish", &UIBattleController::_onBattleFinish)
        .Method("Play", &UIBattleController::Play)
        .Method("Stop", &UIBattleController::Stop);
}

}  // namespace Project_Karvold::UI
