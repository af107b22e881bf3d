#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace TorvaneInt::Extensions {

// Vibration of the device, through the engine's vibration player. On a device without a vibration motor every call
// does nothing; the engine log says so once.
class DeviceVibration {
public:
    enum class Presets : std::int32_t {
        Once = 0,  // nothing
        Pop = 1,   // 50 ms
        Peek = 2,  // 100 ms
        Nope = 3,  // two short pulses: off 0, on 50, off 50, on 50
    };

    // Vibrate() vibrates for 400 ms; the preset form takes its preset explicitly.
    static void Vibrate(std::int64_t milliseconds = 400);
    // Durations alternate off and on, starting with off; `repeat` is the position to loop back to, or -1 to play once.
    // engine::ArgumentError for a negative duration or a repeat outside the pattern.
    static void Vibrate(std::span<const std::int64_t> pattern, int repeat);
    static void Vibrate(std::initializer_list<std::int64_t> pattern, int repeat) {
        Vibrate(std::span<const std::int64_t>(pattern.begin(), pattern.size()), repeat);
    }
    // A value outside the four presets vibrates as Pop does.
    static void Vibrate(Presets type);
    static void Cancel();
};

}  // namespace TorvaneInt::Extensions
