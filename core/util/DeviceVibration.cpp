/*
 * Forwards durations, patterns and cancellation to the running engine's vibration player, with
 * presets first turned into a duration or a pattern, and drops the request with a warning when no
 * engine runs.
 */
#include "core/util/DeviceVibration.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/device/Vibration.h"

namespace TorvaneInt::Extensions {

namespace {

// The current engine's player; with no engine running there is nothing to vibrate with.
engine::Vibration* Player() {
    // Looked up on every call, so no player pointer is kept past its engine.
    engine::Engine* current = engine::Engine::TryCurrent();
    if (current == nullptr) {
        engine::Log::Warning("DeviceVibration: no engine is running; the vibration is ignored.");
        return nullptr;
    }
    return &current->GetSubsystem<engine::Vibration>();
}

}  // namespace

void DeviceVibration::Vibrate(std::int64_t milliseconds) {
    if (engine::Vibration* player = Player()) {
        player->Vibrate(milliseconds);
    }
}

void DeviceVibration::Vibrate(std::span<const std::int64_t> pattern, int repeat) {
    if (engine::Vibration* player = Player()) {
        player->Vibrate(pattern, repeat);
    }
}

void DeviceVibration::Vibrate(Presets type) {
    switch (type) {
        // Returns before the player lookup, so this preset does not log the warning either.
        case Presets::Once:
            return;
        case Presets::Peek:
            Vibrate(100);
            return;
        case Presets::Nope:
            // The leading 0 is an off time, so the first pulse starts at once; the pattern lasts 0
            // + 50 + 50 + 50 = 150 ms, and -1 keeps it from looping.
            Vibrate({0, 50, 50, 50}, -1);
            return;
        case Presets::Pop:
        default:
            Vibrate(50);
            return;
    }
}

void DeviceVibration::Cancel() {
    if (engine::Vibration* player = Player()) {
        player->Cancel();
    }
}

}  // namespace TorvaneInt::Extensions
