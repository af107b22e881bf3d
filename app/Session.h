#pragma once

#include <filesystem>
#include <memory>

#include "app/Services.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/content/ContentError.h"
#include "platform/engine/device/Vibration.h"

namespace karvold_app {

struct SessionOptions {
    std::filesystem::path assetsFolder;
    std::filesystem::path dataFolder;  // empty: the environment decides
    bool headless = true;
};

// One run of the game: the platform services installed, the content loaded and the first scene of the build list
// on its way in.
class Session {
public:
    explicit Session(const SessionOptions& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Registers the content types, loads every content file and asks for the first scene. The errors are returned;
    // with any, nothing of the game runs.
    engine::ContentErrors Start();
    engine::Engine& engine() { return *engine_; }
    const std::filesystem::path& dataFolder() const { return services_.dataFolder(); }

private:
    SessionOptions options_;
    Services services_;
    // Only a run with a window is heard; a headless one keeps the audio manager's own silent output.
    std::unique_ptr<audio::AudioOutput> audioOutput_;
    // Likewise only a run with a window vibrates, and only where a device can.
    std::unique_ptr<engine::IVibrationMotor> vibrationMotor_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace karvold_app
