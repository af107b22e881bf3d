#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Services.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/content/ContentError.h"
#include "platform/engine/device/Vibration.h"

namespace karvold_app {

struct SessionOptions {
    std::filesystem::path assetsFolder;
    std::filesystem::path dataFolder;  // empty: the environment decides
    bool headless = true;
    std::string scene;  // by name or path in the build list, or by its file; empty: the first one
};

// One run of the game: the platform services installed, the content loaded and the scene to start on (the first of
// the build list unless the options name another) on its way in.
class Session {
public:
    explicit Session(const SessionOptions& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Registers the content types, loads every content file and asks for the scene to start on. The errors are
    // returned (a scene name the build list lacks is one, listing the scenes it has); with any, nothing runs.
    engine::ContentErrors Begin();
    // Begin, for a run that cannot go on without its content: the errors are one engine::InvalidOperationError.
    void BeginOrThrow();
    engine::Engine& engine() { return *engine_; }
    const std::filesystem::path& dataFolder() const { return services_.dataFolder(); }

private:
    SessionOptions options_;
    // The types this session's content is made of; its engine's world looks them up here.
    engine::TypeRegistry types_;
    Services services_;
    // Only a run with a window is heard; a headless one keeps the audio manager's own silent output.
    std::unique_ptr<audio::AudioOutput> audioOutput_;
    // Likewise only a run with a window vibrates, and only where a device can.
    std::unique_ptr<engine::IVibrationMotor> vibrationMotor_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace karvold_app
