/*
 * Runs a screen's opening and closing as timed routines, with the durations and the visible motion
 * supplied by the derived screen. The two handles serve as the running flags that Open and Close
 * test, and OnDisable empties both.
 */
#include "ui/screens/UIScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/tween/TweenAlpha.h"

namespace Project_Karvold::UI {

void UIScreen::Open() {
    if (openCoroutine)
        return;
    gameObject().SetActive(true);
    Enable();
    openCoroutine = StartCoroutine(Opening());
}

engine::Routine UIScreen::Opening() {
    co_await engine::WaitForSeconds{OpenDuration()};
    // Cleared before the announcement, so a hearer that asks IsOpening gets false.
    openCoroutine = {};
    if (_onScreenOpen)
        _onScreenOpen->Invoke(this);
}

void UIScreen::Close() {
    if (closeCoroutine)
        return;
    closeCoroutine = StartCoroutine(Closing());
    Disable();
}

engine::Routine UIScreen::Closing() {
    const float half = CloseDuration() * 0.5f;
    // With a closing time of 1 second the cover starts at 0.5 and the screen is hidden at 1;
    // without a cover the timing stays the same.
    co_await engine::WaitForSeconds{half};
    if (toolkit::TweenAlpha* cover = _transition.Get()) {
        cover->gameObject().SetActive(true);
        cover->ResetToBeginning();
        cover->SetEnabled(true);
        cover->PlayForward();
    }
    co_await engine::WaitForSeconds{half};
    gameObject().SetActive(false);
    closeCoroutine = {};
    if (_onScreenClose)
        _onScreenClose->Invoke(this);
}

void UIScreen::OnDisable() {
    openCoroutine = {};
    closeCoroutine = {};
}

void UIScreen::Register() {
    engine::TypeRegistry::Instance()
        .Register<UIScreen>("UIScreen")
        .Field("_onScreenOpen", &UIScreen::_onScreenOpen)
        .Field("_onScreenClose", &UIScreen::_onScreenClose)
        .Field("_transition", &UIScreen::_transition)
        .Method("Open", &UIScreen::Open)
        .Method("Close", &UIScreen::Close);
}

}  // namespace Project_Karvold::UI
