/*
 * Holds sound, music and language in static members, filled from one JSON record in the
 * preferences or, when that is absent or damaged, from defaults. Loading happens on the first read
 * or on the settings component's first frame, whichever comes first. Each setter changes the
 * static value, raises the component's channel if there is one, and then saves the whole record.
 */
#include "game/data/Settings.h"

#include "game/data/LocalizationHelper.h"
#include "game/data/SettingsData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/device/DeviceLanguage.h"
#include "platform/engine/storage/PreferenceStore.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/ui/Localization.h"

namespace Project_Karvold {

engine::Ref<Settings> Settings::instance;
// Empty means not loaded yet, which a plain bool could not tell apart from a stored false.
std::optional<bool> Settings::sound;
std::optional<bool> Settings::music;
std::string Settings::language;

namespace {

// The table refuses languages it does not know; a stored key it lacks must not stop the game.
void ApplyLanguage(const engine::Services& services, const std::string& key) {
    if (key.empty())
        return;
    try {
        toolkit::TextsIn(services).SetLanguage(key);
    } catch (const engine::Error& e) {
        engine::Log::Warning("Settings: the language '" + key + "' cannot be shown: " + e.what());
    }
}

}  // namespace

void Settings::Load() {
    const std::string key(SETTINGS_DATA_KEY);
    engine::PreferenceStore& store = engine::PreferencesIn(SceneServices());
    if (store.HasKey(key)) {
        try {
            // Parsed into a local before any member is assigned, so a FormatError cannot leave the
            // settings half updated.
            const auto data = engine::JsonRecord::FromJson<SettingsData>(store.GetString(key));
            sound = data.Sound;
            music = data.Music;
            language = data.Language;
            ApplyLanguage(SceneServices(), language);
            return;
        } catch (const engine::FormatError& e) {
            // A damaged record falls back to the defaults; it stays stored until the next change rewrites it.
            engine::Log::Warning(std::string("Settings: the stored \"SETTINGS\" record cannot be read (") + e.what() +
                                 "); using the defaults.");
        }
    }
    // The defaults are not saved here, so they are worked out afresh on each run until a setter
    // writes the record.
    sound = DEFAULT_SOUND;
    music = DEFAULT_MUSIC;
    language = LocalizationHelper::GetKey(engine::DeviceLanguage::Current());
    ApplyLanguage(SceneServices(), language);
}

void Settings::Save() {
    const SettingsData data{sound.value_or(DEFAULT_SOUND), music.value_or(DEFAULT_MUSIC), language};
    engine::PreferencesIn(SceneServices()).SetString(SETTINGS_DATA_KEY, engine::JsonRecord::ToJson(data));
}

// Uses the world of the settings component, and the process-wide services when there is no
// component or it is in no world. Load and Save both ask here for their preference store.
const engine::Services& Settings::SceneServices() {
    const Settings* settings = Instance();
    const engine::World* world = settings ? settings->sceneObject().world() : nullptr;
    return world ? world->services() : engine::Services::Process();
}

Settings* Settings::Instance() {
    // The component is searched for again whenever the reference is empty. With no engine running
    // the result is null, so callers must check it.
    if (!instance) {
        if (engine::Engine* e = engine::Engine::TryCurrent())
            instance = e->world().FindFirst<Settings>();
    }
    return instance.Get();
}

bool Settings::Sound() {
    // Load sets sound on both its paths, with the record or the defaults, so the value read below
    // is present.
    if (!sound)
        Load();
    return *sound;
}

void Settings::SetSound(bool value) {
    sound = value;
    if (Settings* s = Instance(); s && s->_onChangeSound)
        s->_onChangeSound->Invoke(s, value);
    Save();
}

bool Settings::Music() {
    if (!music)
        Load();
    return *music;
}

void Settings::SetMusic(bool value) {
    music = value;
    if (Settings* s = Instance(); s && s->_onChangeMusic)
        s->_onChangeMusic->Invoke(s, value);
    Save();
}

std::string Settings::Language() {
    // Here the empty string plays the part that the empty optional plays for sound and music.
    if (language.empty())
        Load();
    return language;
}

void Settings::SetLanguage(const std::string& value) {
    language = value;
    // Applied before the channel is raised, so listeners that fetch texts get them in the new
    // language. A key the table refuses is only logged, and is still kept, announced and saved.
    ApplyLanguage(SceneServices(), value);
    if (Settings* s = Instance(); s && s->_onChangeLanguage)
        s->_onChangeLanguage->Invoke(s, value);
    Save();
}

void Settings::Unload() {
    // Only the memory is cleared. The stored record stays, and the next read loads it again.
    instance = nullptr;
    sound.reset();
    music.reset();
    language.clear();
}

void Settings::OnFirstFrame(const engine::Frame& /*frame*/) {
    // Loading here also applies the stored language to the texts, even if nothing has read a
    // setting yet.
    if (!sound)
        Load();
}

void Settings::Register(engine::TypeRegistry& types) {
    types.Register<Settings>("Settings")
        .Field("_onChangeSound", &Settings::_onChangeSound)
        .Field("_onChangeMusic", &Settings::_onChangeMusic)
        .Field("_onChangeLanguage", &Settings::_onChangeLanguage);
}

}  // namespace Project_Karvold
