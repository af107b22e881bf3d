#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/events/Channels.h"
#include "platform/engine/Component.h"

namespace Project_Karvold {

// Sound, music and interface language, readable and writable from anywhere; stored together under "SETTINGS".
// Every write raises its channel from the scene's settings component and rewrites the record.
class Settings : public engine::Component {
public:
    static constexpr std::string_view SETTINGS_DATA_KEY = "SETTINGS";
    static constexpr bool DEFAULT_SOUND = true;
    static constexpr bool DEFAULT_MUSIC = true;

    static bool Sound();
    static void SetSound(bool value);
    static bool Music();
    static void SetMusic(bool value);
    static std::string Language();
    static void SetLanguage(const std::string& value);

    // Forgets what was loaded, as a new run of the game starts.
    static void Unload();

    void OnFirstFrame(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

private:
    static void Load();
    static void Save();
    static Settings* Instance();
    // What the settings are kept in and shown with: the services of the scene the settings component lives in.
    static const engine::Services& SceneServices();

    static engine::Ref<Settings> instance;
    static std::optional<bool> sound;
    static std::optional<bool> music;
    static std::string language;

    TorvaneInt::EventSystem::BoolEvent* _onChangeSound = nullptr;
    TorvaneInt::EventSystem::BoolEvent* _onChangeMusic = nullptr;
    TorvaneInt::EventSystem::StringEvent* _onChangeLanguage = nullptr;
};

}  // namespace Project_Karvold
