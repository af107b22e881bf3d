/*
 * Drives the hint from one tween's end to the next: a finished position tween leads to the
 * following segment or, at the last point, to the fade, and the finished fade leads back to the
 * first segment. NextSegment does every move after the first, and index, the point the hint is
 * heading for, tells it which segment comes next. Without an alpha tweener the loop restarts
 * directly.
 */
#include "ui/screens/UITutorialSwipeLine.h"

#include <string>

#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/ParticleEmitter.h"
#include "platform/ui/tween/AlphaTweener.h"
#include "platform/ui/tween/PositionTweener.h"

namespace Project_Karvold::UI {

void UITutorialSwipeLine::OnActivate() {
    if (_points.size() < 2)
        throw engine::ArgumentError("UITutorialSwipeLine on '" + name() + "': _points needs at least two points, has " +
                                    std::to_string(_points.size()));
    // Both checks come before Listen, so a failed activation leaves no subscription behind.
    if (!_tweenPosition)
        throw engine::ArgumentNullError("_tweenPosition");
    Listen();
    SetEmission(true);
    SetSegment(0, 1);
    PlaySegment();
}

void UITutorialSwipeLine::OnDeactivate() {
    StopAllRoutines();
    // Removal goes through the tweeners remembered in Listen, so it reaches the ones actually
    // subscribed to even if the fields have been changed since; one that no longer resolves is
    // skipped.
    if (toolkit::PositionTweener* tween = heardPosition.Get())
        tween->onFinished.Remove(positionSubscription);
    if (toolkit::AlphaTweener* tween = heardAlpha.Get())
        tween->onFinished.Remove(alphaSubscription);
    heardPosition = nullptr;
    heardAlpha = nullptr;
}

// The tweeners' finished notifications cannot be bound in content, so the hint binds them while it is active.
void UITutorialSwipeLine::Listen() {
    heardPosition = _tweenPosition;
    positionSubscription = _tweenPosition->onFinished.Add([this] { OnPosition(); });
    if (_tweenAlpha) {
        heardAlpha = _tweenAlpha;
        alphaSubscription = _tweenAlpha->onFinished.Add([this] { OnHide(); });
    }
}

void UITutorialSwipeLine::OnPosition() {
    if (_tweenAlpha)
        _tweenAlpha->SetValue(1);
    // With three points, index is 1 after the first segment, and 2 < 3 continues to point 2; then
    // 3 < 3 fails and the hint fades.
    if (index + 1 < _points.size()) {
        StartRoutine(NextSegment());
        SetEmission(true);
        return;
    }
    if (_tweenAlpha) {
        _tweenAlpha->Rewind();
        _tweenAlpha->Play(engine::TweenDirection::Forward);
    } else {
        // Nothing fades the hint, so nothing would tell it to start again.
        StartRoutine(NextSegment());
    }
    SetEmission(false);
}

void UITutorialSwipeLine::OnHide() {
    StartRoutine(NextSegment());
}

engine::Routine UITutorialSwipeLine::NextSegment() {
    co_await engine::WaitFrameEnd{};
    // Repeats the test of OnPosition because index has not moved since; from the last point it
    // wraps to segment 0 to 1.
    if (index + 1 < _points.size())
        SetSegment(index, index + 1);
    else
        SetSegment(0, 1);
    // Opacity returns only after SetSegment has moved the hint, so it does not reappear at the old
    // end point.
    if (_tweenAlpha)
        _tweenAlpha->SetValue(1);
    PlaySegment();
    // Emission waits one more frame end, so after a fade the jump back to the first point leaves
    // no trail.
    co_await engine::WaitFrameEnd{};
    SetEmission(true);
}

void UITutorialSwipeLine::SetSegment(std::size_t from, std::size_t to) {
    _tweenPosition->SetFrom(_points[from]);
    _tweenPosition->SetTo(_points[to]);
    // Puts the hint on the start point at once instead of leaving that to the tween's first
    // update.
    transform().SetLocalPosition(_points[from]);
    index = to;
}

void UITutorialSwipeLine::PlaySegment() {
    _tweenPosition->Rewind();
    _tweenPosition->SetEnabled(true);
    _tweenPosition->Play(engine::TweenDirection::Forward);
}

void UITutorialSwipeLine::SetEmission(bool enabled) {
    if (_particleSystem)
        _particleSystem->SetEmissionEnabled(enabled);
}

void UITutorialSwipeLine::Register(engine::TypeRegistry& types) {
    types.Register<UITutorialSwipeLine>("UITutorialSwipeLine")
        .Field("_tweenPosition", &UITutorialSwipeLine::_tweenPosition)
        .Field("_tweenAlpha", &UITutorialSwipeLine::_tweenAlpha)
        .Field("_particleSystem", &UITutorialSwipeLine::_particleSystem)
        .Field("_points", &UITutorialSwipeLine::_points)
        .Method("OnPosition", &UITutorialSwipeLine::OnPosition)
        .Method("OnHide", &UITutorialSwipeLine::OnHide);
}

}  // namespace Project_Karvold::UI
