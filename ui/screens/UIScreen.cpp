/*
 * Times a screen's opening and closing with one coroutine each, while the derived class supplies
 * the durations and the Enable and Disable steps. The two handles serve both as the guard against
 * a repeated call and as the state that IsOpening and IsClosing report.
 */
#include "ui/screens/UIScreen.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/tween/AlphaTweener.h"

namespace Project_Karvold::UI {

void UIScreen::Open() {
    if (openCoroutine)
        return;
    // Activated before the routine starts, since routines stop when the screen is hidden.
    sceneObject().SetActive(true);
    Enable();
    openCoroutine = StartRoutine(Opening());
}

engine::Routine UIScreen::Opening() {
    co_await engine::WaitSeconds{OpenDuration()};
    // Cleared before the event, so a listener already sees IsOpening() as false and may call Open
    // again.
    openCoroutine = {};
    if (_onScreenOpen)
        _onScreenOpen->Invoke(this);
}

void UIScreen::Close() {
    if (closeCoroutine)
        return;
    closeCoroutine = StartRoutine(Closing());
    Disable();
}

engine::Routine UIScreen::Closing() {
    // With a closing time of 1 second, the cover starts at 0.5 and the screen is hidden at 1.
    const float half = CloseDuration() * 0.5f;
    co_await engine::WaitSeconds{half};
    if (toolkit::AlphaTweener* cover = _transition.Get()) {
        cover->sceneObject().SetActive(true);
        cover->Rewind();
        cover->SetEnabled(true);
        cover->Play(engine::TweenDirection::Forward);
    }
    co_await engine::WaitSeconds{half};
    sceneObject().SetActive(false);
    closeCoroutine = {};
    if (_onScreenClose)
        _onScreenClose->Invoke(this);
}

void UIScreen::OnDeactivate() {
    openCoroutine = {};
    closeCoroutine = {};
}

void UIScreen::Register(engine::TypeRegistry& types) {
    types.Register<UIScreen>("UIScreen")
        .Field("_onScreenOpen", &UIScreen::_onScreenOpen)
        .Field("_onScreenClose", &UIScreen::_onScreenClose)
        .Field("_transition", &UIScreen::_transition)
        .Method("Open", &UIScreen::Open)
        .Method("Close", &UIScreen::Close);
}

}  // namespace Project_Karvold::UI
