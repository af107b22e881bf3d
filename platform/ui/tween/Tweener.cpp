#include "platform/ui/tween/Tweener.h"

#include "platform/engine/World.h"

namespace toolkit {

namespace {

// Hermite curves over 0..1: quadratic in (slope 0 then 2), quadratic out (2 then 0), and smoothstep.
const engine::Curve& Easing(TweenMethod method) {
    static const engine::Curve linear = engine::Curve::Linear(0, 0, 1, 1);
    static const engine::Curve easeIn({{0, 0, 0, 0}, {1, 1, 2, 2}});
    static const engine::Curve easeOut({{0, 0, 2, 2}, {1, 1, 0, 0}});
    static const engine::Curve easeInOut = engine::Curve::EaseInOut(0, 0, 1, 1);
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

void Tweener::Play(engine::TweenDirection direction) {
    clock_.Play(direction == engine::TweenDirection::Forward);
    SetEnabled(true);
}

void Tweener::Rewind() {
    clock_.Rewind();
    Apply(Blend());
}

void Tweener::OnActivate() {
    // Enabled by content, by a clone or by hand rather than by Play: carry on the way it last went.
    if (!clock_.IsRunning()) {
        clock_.Play(IsPlayingForward());
    }
}

void Tweener::OnFrame(const engine::Frame& frame) {
    // Content and cloning write _duration directly, so the clock is told at every step.
    clock_.SetDuration(_duration);
    const bool finished = clock_.Advance(frame.stepSeconds);
    Apply(Blend());
    // Disabled before anyone hears of the end, so that a listener that plays again is not switched off after it.
    if (finished) {
        SetEnabled(false);
    }
    const float factor = clock_.Factor();
    onUpdate.ForEach([&](const ProgressList::Callback& callback) {
        engine::Guard(*this, "onUpdate", [&] { callback(factor, finished); });
    });
    if (finished) {
        onFinished.ForEach(
            [this](const FinishedList::Callback& callback) { engine::Guard(*this, "onFinished", callback); });
    }
}

float Tweener::Blend() const {
    return curve.Evaluate(Easing(_method).Evaluate(clock_.Factor()));
}

void Tweener::Register(engine::TypeRegistry& types) {
    types.Register<Tweener>("Tweener")
        .Field("_duration", &Tweener::_duration)
        .Field("_method", &Tweener::_method)
        .Field("curve", &Tweener::curve);
}

}  // namespace toolkit
