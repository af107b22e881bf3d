#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/analytics/AnalyticsClient.h"
#include "platform/engine/content/ContentError.h"
#include "platform/engine/device/Host.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/storage/PreferenceStore.h"
#include "platform/ui/LocalizationTable.h"

namespace engine {
class Services;
}

namespace karvold_app {

// The platform services behind the game's static facades (stored preferences, screen, application, texts,
// analytics), installed for as long as this lives.
class Services {
public:
    // The game is played in landscape, on the UI's reference layout of 1280 x 720; a window reports its own size.
    static constexpr int SCREEN_WIDTH = 1280;
    static constexpr int SCREEN_HEIGHT = 720;

    // `dataFolder` empty: the environment decides (DataFolder::Resolve). A headless run reports its analytics under
    // a fixed run id, so that two runs of one script write the same lines; a run in a window draws one.
    Services(const std::filesystem::path& assetsFolder, const std::filesystem::path& dataFolder, bool headless = true);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // Hands the stored preferences, the texts, the host and the analytics client to a world, so that its objects
    // find them there.
    void HandTo(engine::Services& services);
    // The game has no words to show without its texts, so a missing or damaged table is a content error (none when
    // the table was read), named as the content's other files are ("assets/localization.csv").
    engine::ContentErrors TextsErrors() const;

private:
    std::filesystem::path dataFolder_;
    engine::ScreenState screen_;
    engine::HostState application_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::optional<analytics_client::AnalyticsClient> analytics_;
    std::optional<toolkit::LocalizationTable> texts_;
    std::string textsFile_;
    std::string textsProblem_;
};

}  // namespace karvold_app
