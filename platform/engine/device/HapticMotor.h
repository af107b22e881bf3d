#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/device/Vibration.h"

namespace engine {

// The vibration motor of the first haptic device SDL finds that can rumble (a game controller's, a phone's). SDL's
// haptic subsystem is held from Open to destruction.
class HapticMotor final : public IVibrationMotor {
public:
    // None, with `problem` saying why, when no device can rumble.
    static std::unique_ptr<HapticMotor> Open(std::string& problem);
    ~HapticMotor() override;
    HapticMotor(const HapticMotor&) = delete;
    HapticMotor& operator=(const HapticMotor&) = delete;

    void Rumble(std::int64_t milliseconds) override;
    void Stop() override;

private:
    struct Device;
    explicit HapticMotor(std::unique_ptr<Device> device);

    std::unique_ptr<Device> device_;
};

}  // namespace engine
