/*
 * Builds the services the game reaches through static facades, points the facades at them, and
 * takes the pointers back before the services go. The data folder is settled before the
 * preferences and the analytics, as both are made with it. The texts come last and a failure the
 * engine reports there does not throw: the problem is kept as a message, and the caller has to ask
 * for it before relying on any words.
 */
#include "app/Services.h"

#include <system_error>

#include "platform/engine/Errors.h"
#include "platform/engine/Services.h"
#include "platform/engine/content/ContentFiles.h"
#include "platform/engine/storage/DataFolder.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/ui/Localization.h"

namespace karvold_app {

namespace {
constexpr const char* LOCALIZATION_FILE = "localization.csv";
}

Services::Services(const std::filesystem::path& assetsFolder, const std::filesystem::path& dataFolder, bool headless) {
    screen_.SetSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    engine::Screen::Use(&screen_);
    engine::Host::Use(&application_);
    dataFolder_ = engine::DataFolder::Resolve(dataFolder);
    prefs_ = std::make_unique<engine::PreferenceStore>(dataFolder_);
    engine::StoredPreferences::Use(prefs_.get());
    analytics_.emplace(dataFolder_, headless ? analytics_client::AnalyticsClient::HEADLESS_RUN_ID
                                             : analytics_client::AnalyticsClient::RandomRunId());
    analytics_client::AnalyticsClient::Use(&*analytics_);
    const std::filesystem::path texts = assetsFolder / LOCALIZATION_FILE;
    textsFile_ = engine::DisplayNameOf(assetsFolder) + "/" + LOCALIZATION_FILE;
    std::error_code error;
    // A false answer has two meanings: with an error set the file could not be looked up, without
    // one it is not there.
    if (!std::filesystem::exists(texts, error)) {
        textsProblem_ = error ? "the texts cannot be read: " + error.message()
                              : std::string("the texts are missing: every screen shows its words from this file");
        return;
    }
    try {
        texts_.emplace(toolkit::LocalizationTable::Load(texts));
        toolkit::Localization::Use(&*texts_);
    } catch (const engine::Error& e) {
        textsProblem_ = std::string("the texts cannot be read: ") + e.what();
    }
}

engine::ContentErrors Services::TextsErrors() const {
    if (textsProblem_.empty())
        return {};
    return {engine::ContentError{.file = textsFile_, .objectPath = {}, .field = {}, .message = textsProblem_}};
}

Services::~Services() {
    // This body runs before the members are destroyed, so no facade is left pointing at one of
    // them; the order is the reverse of the constructor's.
    toolkit::Localization::Use(nullptr);
    analytics_client::AnalyticsClient::Use(nullptr);
    engine::StoredPreferences::Use(nullptr);
    engine::Host::Use(nullptr);
    engine::Screen::Use(nullptr);
}

void Services::HandTo(engine::Services& services) {
    services.Provide(prefs_.get());
    // Null when the texts did not load, which TextsErrors reports.
    services.Provide(texts_ ? &*texts_ : nullptr);
    services.Provide(&application_);
    services.Provide(analytics_ ? &*analytics_ : nullptr);
}

}  // namespace karvold_app
