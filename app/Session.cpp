#include "app/Session.h"

#include "app/ContentTypes.h"
#include "platform/engine/Log.h"
#include "platform/engine/animation/AnimatorControllerCache.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/content/SceneManager.h"
#include "platform/engine/storage/DataFolder.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/ui/Localization.h"

namespace karvold_app {

namespace {
constexpr const char* LOCALIZATION_FILE = "localization.csv";
}

Session::Session(const SessionOptions& options) : options_(options) {
    engine::Screen::Use(&screen_);
    engine::Application::Use(&application_);
    dataFolder_ = engine::DataFolder::Resolve(options.dataFolder);
    prefs_ = std::make_unique<engine::PreferenceStore>(dataFolder_);
    engine::PlayerPrefs::Use(prefs_.get());
    const std::filesystem::path texts = options.assetsFolder / LOCALIZATION_FILE;
    if (std::filesystem::exists(texts)) {
        try {
            texts_.emplace(toolkit::LocalizationTable::Load(texts));
            toolkit::Localization::Use(&*texts_);
        } catch (const engine::Error& e) {
            engine::Log::Error(std::string("The texts cannot be read: ") + e.what());
        }
    }
    engine::EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engine_ = std::make_unique<engine::Engine>(engineOptions);
}

Session::~Session() {
    engine_.reset();
    toolkit::Localization::Use(nullptr);
    engine::PlayerPrefs::Use(nullptr);
    engine::Application::Use(nullptr);
    engine::Screen::Use(nullptr);
}

engine::ContentErrors Session::Start() {
    RegisterContentTypes();
    engine::AnimatorControllerCache::SetAssetsFolder(options_.assetsFolder);
    engine::ContentErrors errors = engine_->GetSubsystem<engine::ContentDatabase>().LoadAll(options_.assetsFolder);
    if (!errors.empty())
        return errors;
    auto& scenes = engine_->GetSubsystem<engine::SceneManager>();
    if (scenes.sceneCountInBuildSettings() > 0)
        errors = scenes.LoadScene(0);
    return errors;
}

}  // namespace karvold_app
