/*
 * Plays the camera's tweens forwards or backwards and lets a button trigger them. Both directions
 * and the toggle end in Move, which starts the tweens and a timing routine; the handle of that
 * routine doubles as the busy flag. UICamButton looks the camera up on its first frame and routes
 * clicks to Switch.
 */
#include "ui/screens/BattleCamera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/tween/PositionTweener.h"
#include "platform/ui/tween/RotationTweener.h"
#include "platform/ui/widgets/Button.h"

namespace Project_Karvold::UI {

void BattleCamera::ToFinish() {
    Move(true);
}

void BattleCamera::ToBegining() {
    Move(false);
}

void BattleCamera::Move(bool forward) {
    if (moving)
        return;
    // Checked before anything plays, because the position tween also supplies the length of the
    // move; the rotation tween is optional and follows the same direction.
    if (!_tweenPosition)
        throw engine::ArgumentNullError("_tweenPosition");
    const engine::TweenDirection direction =
        forward ? engine::TweenDirection::Forward : engine::TweenDirection::Reverse;
    _tweenPosition->SetEnabled(true);
    _tweenPosition->Play(direction);
    if (_tweenRotation) {
        _tweenRotation->SetEnabled(true);
        _tweenRotation->Play(direction);
    }
    moving = StartRoutine(Moving(_tweenPosition->duration()));
}

engine::Routine BattleCamera::Moving(float seconds) {
    co_await engine::WaitSeconds{seconds};
    moving = {};
}

void BattleCamera::Switch() {
    if (!_tweenPosition)
        throw engine::ArgumentNullError("_tweenPosition");
    // A camera 0.1 or less from the start counts as standing there and goes to the finish; at 5
    // units away it goes back. During a move the choice has no effect, since Move returns early.
    if (engine::Vector3::Distance(transform().localPosition(), _tweenPosition->from()) > AT_BEGINNING_DISTANCE)
        ToBegining();
    else
        ToFinish();
}

void BattleCamera::OnDeactivate() {
    if (moving)
        StopRoutine(moving);
    // Without the reset, a move cut short would leave the handle set and Move would refuse later
    // requests.
    moving = {};
}

void BattleCamera::Register(engine::TypeRegistry& types) {
    types.Register<BattleCamera>("BattleCamera")
        .Field("_tweenPosition", &BattleCamera::_tweenPosition)
        .Field("_tweenRotation", &BattleCamera::_tweenRotation)
        .Method("ToBegining", &BattleCamera::ToBegining)
        .Method("ToFinish", &BattleCamera::ToFinish)
        .Method("Switch", &BattleCamera::Switch);
}

void UICamButton::OnFirstFrame(const engine::Frame& /*frame*/) {
    btn = GetComponent<toolkit::Button>();
    if (!btn)
        throw engine::MissingComponentError("Button", name());
    battleCam = sceneObject().world()->FindFirst<BattleCamera>();
    btn->onClick.Clear();
    // The camera is captured by value and tested on the click, so a scene without one still starts
    // and fails only when the button is pressed.
    btn->onClick.Add([camera = battleCam] {
        if (!camera)
            throw engine::NullReferenceError("no battle camera was active when the camera button started");
        camera->Switch();
    });
}

void UICamButton::Register(engine::TypeRegistry& types) {
    types.Register<UICamButton>("UICamButton");
}

}  // namespace Project_Karvold::UI
