/*
 * Turns vibration requests into calls on the installed motor. A single vibration goes straight to
 * it, while a pattern is stored and stepped against game time, once when it is requested and then
 * at each BeginFrame. pattern_, next_ and nextAt_ carry the position between frames, and an empty
 * pattern_ means nothing is left to step.
 */
#include "platform/engine/device/Vibration.h"

#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Installed.h"
#include "platform/engine/Log.h"

namespace engine {

Vibration& Vibration::Current() {
    return Engine::Current().GetSubsystem<Vibration>();
}

bool Vibration::HasMotor() const {
    return Installed<IVibrationMotor>::Current() != nullptr;
}

IVibrationMotor* Vibration::Motor() {
    IVibrationMotor* motor = Installed<IVibrationMotor>::Current();
    if (motor == nullptr && !toldNoMotor_) {
        toldNoMotor_ = true;
        Log::Info("This device has no vibration motor: vibrations do nothing.");
    }
    return motor;
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    // Dropped first, so that later frames do not step an old pattern over this vibration.
    pattern_.clear();
    next_ = 0;
    if (IVibrationMotor* motor = Motor()) {
        motor->Rumble(milliseconds);
    }
}

void Vibration::Vibrate(std::span<const std::int64_t> pattern, int repeat) {
    // Both checks come before any member changes, so a refused call leaves the pattern under way
    // as it was.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] < 0) {
            throw ArgumentError("pattern[" + std::to_string(i) + "] is negative", "pattern");
        }
    }
    if (repeat < -1 || (repeat >= 0 && static_cast<std::size_t>(repeat) >= pattern.size())) {
        throw ArgumentError("repeat " + std::to_string(repeat) + " is outside the pattern of " +
                                std::to_string(pattern.size()) + " durations",
                            "repeat");
    }
    pattern_.assign(pattern.begin(), pattern.end());
    repeat_ = repeat;
    next_ = 0;
    if (Motor() == nullptr) {
        pattern_.clear();
        return;
    }
    nextAt_ = Clock::GameSeconds();
    // Stepping now saves waiting a frame: {0, 200} passes the empty pause and starts 200 ms of
    // rumble within this call.
    Step(nextAt_);
}

void Vibration::Cancel() {
    pattern_.clear();
    next_ = 0;
    if (IVibrationMotor* motor = Motor()) {
        motor->Stop();
    }
}

void Vibration::BeginFrame(Frame& /*frame*/) {
    if (next_ < pattern_.size()) {
        Step(Clock::GameSeconds());
    }
}

void Vibration::Step(double now) {
    IVibrationMotor* motor = Installed<IVibrationMotor>::Current();
    // A loop of zero durations would never reach `now`: it ends the pattern instead.
    std::size_t startedWithoutTime = 0;
    while (next_ < pattern_.size() && nextAt_ <= now && startedWithoutTime <= pattern_.size()) {
        const std::int64_t duration = pattern_[next_];
        if (next_ % 2 == 1 && duration > 0 && motor != nullptr) {
            motor->Rumble(duration);
        }
        startedWithoutTime = duration == 0 ? startedWithoutTime + 1 : 0;
        // Counted from the segment's own due time, not from `now`, so late frames add no drift:
        // 250 ms due at 1.0 puts the next at 1.25, even when the frame came at 1.02.
        nextAt_ += static_cast<double>(duration) / 1000.0;
        ++next_;
        if (next_ == pattern_.size() && repeat_ >= 0) {
            next_ = static_cast<std::size_t>(repeat_);
        }
    }
    if (startedWithoutTime > pattern_.size()) {
        pattern_.clear();
        next_ = 0;
    }
}

}  // namespace engine
