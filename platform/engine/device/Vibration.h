#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Engine.h"

namespace engine {

// The device's vibration motor. The window installs one (Installed<IVibrationMotor>) where the device has it.
class IVibrationMotor {
public:
    virtual ~IVibrationMotor() = default;
    // On for this long, replacing a vibration under way.
    virtual void Rumble(std::int64_t milliseconds) = 0;
    virtual void Stop() = 0;
};

// Plays vibrations on the installed motor. A pattern alternates off and on durations in milliseconds, starting with
// off; it is stepped by game time at the start of each frame, so headless runs repeat. Without a motor every request
// does nothing; the first one says so in the engine log. One per engine: Vibration::Current().
class Vibration : public Subsystem {
public:
    static Vibration& Current();

    bool HasMotor() const;
    // Ends a pattern under way.
    void Vibrate(std::int64_t milliseconds);
    // `repeat` is the position to loop back to after the last duration, or -1 to play once. ArgumentError for a
    // negative duration or a repeat outside [-1, size).
    void Vibrate(std::span<const std::int64_t> pattern, int repeat);
    void Cancel();

    void BeginFrame(Frame& frame) override;

private:
    IVibrationMotor* Motor();
    // Starts every segment that is due by `now`.
    void Step(double now);

    std::vector<std::int64_t> pattern_;
    int repeat_ = -1;
    std::size_t next_ = 0;  // the segment to start next; pattern_.size() when none
    double nextAt_ = 0;     // game time it starts at
    bool toldNoMotor_ = false;
};

}  // namespace engine
