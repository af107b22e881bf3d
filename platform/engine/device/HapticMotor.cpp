/*
 * Finds the first SDL haptic device that can rumble and plays vibrations on it at full strength.
 * Open does everything that can fail, so a HapticMotor that exists has an initialised device for
 * Rumble and Stop to use.
 */
#include "platform/engine/device/HapticMotor.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "platform/engine/Log.h"

namespace engine {

// Made only after SDL_InitSubSystem succeeded, so the quit here pairs with it, also when Open
// finds no device. The haptic is closed first, while the subsystem is still up.
struct HapticMotor::Device {
    SDL_Haptic* haptic = nullptr;
    ~Device() {
        if (haptic != nullptr) {
            SDL_HapticClose(haptic);
        }
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
};

std::unique_ptr<HapticMotor> HapticMotor::Open(std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        problem = std::string("SDL's haptic support does not start: ") + SDL_GetError();
        return nullptr;
    }
    auto device = std::make_unique<Device>();
    for (int i = 0; i < SDL_NumHaptics() && device->haptic == nullptr; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic == nullptr) {
            continue;
        }
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            device->haptic = haptic;
        } else {
            SDL_HapticClose(haptic);
        }
    }
    if (device->haptic == nullptr) {
        problem = "no haptic device that can rumble";
        return nullptr;
    }
    return std::unique_ptr<HapticMotor>(new HapticMotor(std::move(device)));
}

HapticMotor::HapticMotor(std::unique_ptr<Device> device) : device_(std::move(device)) {}
HapticMotor::~HapticMotor() = default;

void HapticMotor::Rumble(std::int64_t milliseconds) {
    // Clamped before narrowing: -1 would otherwise become 4294967295, which SDL takes as endless.
    const auto length =
        static_cast<Uint32>(std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<std::int32_t>::max()));
    if (SDL_HapticRumblePlay(device_->haptic, 1.0f, length) != 0) {
        Log::Warning(std::string("The vibration does not play: ") + SDL_GetError());
    }
}

void HapticMotor::Stop() {
    SDL_HapticRumbleStop(device_->haptic);
}

}  // namespace engine
