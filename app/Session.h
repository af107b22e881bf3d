#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/content/ContentError.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/storage/PreferenceStore.h"
#include "platform/ui/LocalizationTable.h"

namespace karvold_app {

struct SessionOptions {
    std::filesystem::path assetsFolder;
    std::filesystem::path dataFolder;  // empty: the environment decides
    bool headless = true;
};

// One run of the game: the platform services installed for the game's static facades, the content loaded and the
// first scene of the build list on its way in.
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
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

private:
    SessionOptions options_;
    std::filesystem::path dataFolder_;
    engine::ScreenState screen_;
    engine::ApplicationState application_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::optional<toolkit::LocalizationTable> texts_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace karvold_app
