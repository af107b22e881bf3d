#include "platform/ui/tween/UITweener.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace toolkit {

namespace {

// Hermite curves over 0..1: quadratic in (slope 0 then 2), quadratic out (2 then 0), and smoothstep.
const engine::AnimationCurve& Easing(TweenMethod method) {
    static const engine::AnimationCurve linear = engine::AnimationCurve::Linear(0, 0, 1, 1);
    static const engine::AnimationCurve easeIn({{0, 0, 0, 0}, {1, 1, 2, 2}});
    static const engine::AnimationCurve easeOut({{0, 0, 2, 2}, {1, 1, 0, 0}});
    static const engine::AnimationCurve easeInOut = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    switch (method) {
        case TweenMethod::EaseIn:
            return easeIn;
        case TweenMethod::EaseOut:
            return easeOut;
        case TweenMethod::EaseInOut:
            return easeInOut;
        case TweenMethod::Linear:
            break;
    }
    return linear;
}

}  // namespace

void UITweener::Play(bool forward) {
    clock_.Play(forward);
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    clock_.ResetToBeginning();
    Apply(Blend());
}

void UITweener::OnEnable() {
    // Enabled by content, by a clone or by hand rather than by Play: carry on the way it last went.
    if (!clock_.IsRunning()) {
        clock_.Play(IsPlayingForward());
    }
}

void UITweener::Update() {
    // Content and cloning write _duration directly, so the clock is told at every step.
    clock_.SetDuration(_duration);
    const bool finished = clock_.Advance(engine::Time::deltaTime());
    Apply(Blend());
    // Disabled before anyone hears of the end, so that a listener that plays again is not switched off after it.
    if (finished) {
        SetEnabled(false);
    }
    const float factor = clock_.Factor();
    onUpdate.ForEach([&](const ProgressList::Callback& callback) {
        engine::World::Guard(*this, "onUpdate", [&] { callback(factor, finished); });
    });
    if (finished) {
        onFinished.ForEach(
            [this](const FinishedList::Callback& callback) { engine::World::Guard(*this, "onFinished", callback); });
    }
}

float UITweener::Blend() const {
    return curve.Evaluate(Easing(_method).Evaluate(clock_.Factor()));
}

void UITweener::Register() {
    engine::TypeRegistry::Instance()
        .Register<UITweener>("UITweener")
        .Field("_duration", &UITweener::_duration)
        .Field("_method", &UITweener::_method)
        .Field("curve", &UITweener::curve);
}

}  // namespace toolkit
