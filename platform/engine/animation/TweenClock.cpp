/*
 * Moves a factor between 0 and 1 over a duration. Play sets the direction and starts the clock;
 * Advance then steps the factor through SetFactor until it meets its end.
 */
#include "platform/engine/animation/TweenClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

TweenClock::TweenClock(float duration, Curve curve) : duration_(duration), curve_(std::move(curve)) {}

void TweenClock::Play(bool forward) {
    direction_ = forward ? TweenDirection::Forward : TweenDirection::Reverse;
    running_ = true;
}

void TweenClock::SetFactor(float factor) {
    factor_ = std::isnan(factor) ? 0.0f : std::clamp(factor, 0.0f, 1.0f);
}

bool TweenClock::Advance(float dt) {
    if (!running_) {
        return false;
    }
    const bool forward = direction_ == TweenDirection::Forward;
    const float elapsed = std::isfinite(dt) && dt > 0 ? dt : 0.0f;
    const float step = duration_ > 0 ? elapsed / duration_ : 1.0f;
    SetFactor(forward ? factor_ + step : factor_ - step);
    // The clamp lands exactly on the end, so equality is enough: 0.9 plus 0.25 becomes 1.
    if (factor_ == (forward ? 1.0f : 0.0f)) {
        running_ = false;
        return true;
    }
    return false;
}

}  // namespace engine
