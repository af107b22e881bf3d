#pragma once

#include <utility>

#include "platform/engine/Curve.h"

namespace engine {

enum class TweenDirection { Forward, Reverse };

// The timing of one tween: a factor that runs from 0 to 1 (or back) over a duration, and a curve that turns the
// factor into the amount by which a tweener blends from its start value to its end value.
class TweenClock {
public:
    // A linear curve from (0, 0) to (1, 1) unless another is given.
    explicit TweenClock(float duration = 1.0f, Curve curve = Curve::Linear(0, 0, 1, 1));

    // Starts (or turns) the clock towards 1 when `forward`, else towards 0, from the factor it has now.
    void Play(bool forward);
    void Play(TweenDirection direction) { Play(direction == TweenDirection::Forward); }
    // Factor 0, the start value, whichever way the clock last played; the clock keeps running if it was.
    void Rewind() { factor_ = 0; }
    // Moves the factor by dt / duration in the current direction while running (a negative or non-finite dt counts
    // as 0). Returns true only for the advance that reaches the end (1 forward, 0 in reverse); the clock then
    // stops. A duration of 0 or less reaches it at the first advance.
    bool Advance(float dt);

    bool IsRunning() const { return running_; }
    TweenDirection Direction() const { return direction_; }
    // 0 at the start value, 1 at the end value.
    float Factor() const { return factor_; }
    void SetFactor(float factor);
    // The curve's value at the factor.
    float Amount() const { return curve_.Evaluate(factor_); }

    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    const Curve& Easing() const { return curve_; }
    void SetCurve(Curve curve) { curve_ = std::move(curve); }

private:
    float duration_;
    Curve curve_;
    float factor_ = 0;
    TweenDirection direction_ = TweenDirection::Forward;
    bool running_ = false;
};

}  // namespace engine
