/*
 * Checks that the sound names used by content lead to something in the audio configurations. One
 * entry point loads every configuration below the assets folder and tests the templates against
 * all of them together. The other takes one scene and tests its bindings against the single
 * configuration its audio manager names. Both gather bindings with the same helper and load
 * through a wrapper that turns exceptions into list entries, so one pass can report several
 * problems. Only the scene check looks at buses and playlists.
 */
#include "app/AudioContentCheck.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/audio/AudioConfiguration.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/SoundOnClick.h"
#include "platform/audio/SoundOnEvent.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "ui/screens/AudioController.h"

namespace karvold_app {

namespace {

using engine::PathOf;

// Returns asset paths without the ending, the form AudioConfiguration::Load is given. If the
// ending were ".x.json", "music/main.x.json" would become "music/main". A file named by the ending
// alone, directly in the folder, is left out because nothing would remain of its path.
std::vector<std::string> ConfigurationFiles(const std::filesystem::path& assetsFolder) {
    std::vector<std::string> assetPaths;
    const std::string ending(audio::AUDIO_CONFIGURATION_ENDING);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assetsFolder)) {
        const std::string relative = std::filesystem::relative(entry.path(), assetsFolder).generic_string();
        if (entry.is_regular_file() && relative.size() > ending.size() && relative.ends_with(ending))
            assetPaths.push_back(relative.substr(0, relative.size() - ending.size()));
    }
    // Sorted because directory order is unspecified and the errors follow this order.
    std::sort(assetPaths.begin(), assetPaths.end());
    return assetPaths;
}

// The configuration, or none with the problem added to `errors` under `where`.
std::optional<audio::AudioConfiguration> Load(const std::filesystem::path& assetsFolder, const std::string& assetPath,
                                              engine::ContentErrors& errors, engine::ContentError where) {
    // `where` is passed by value, so its message can be filled in and the whole entry moved into
    // the list while the caller keeps its own copy.
    try {
        return audio::AudioConfiguration::Load(assetsFolder, assetPath);
    } catch (const engine::Error& e) {
        where.message = e.what();
        errors.push_back(std::move(where));
        return std::nullopt;
    }
}

// Every bound sound under the root, as (object, field, sound name).
struct Binding {
    // Points into the world that was searched, so a binding must not outlive that world.
    const engine::SceneObject* object;
    std::string field;
    std::string sound;
};
// Gathers the click sounds first and then the event sounds. That order decides which binding comes
// first when a caller reports only the front one.
std::vector<Binding> SoundBindings(const engine::SceneObject& root) {
    std::vector<Binding> bindings;
    for (const auto* click : root.FindAllInChildren<audio::SoundOnClick>(true))
        bindings.push_back({&click->sceneObject(), "SoundOnClick._sound", click->sound()});
    for (const auto* event : root.FindAllInChildren<audio::SoundOnEvent>(true))
        bindings.push_back({&event->sceneObject(), "SoundOnEvent._sound", event->sound()});
    return bindings;
}

}  // namespace

engine::ContentErrors CheckAudioFiles(const std::filesystem::path& assetsFolder, const engine::World& loaded) {
    engine::ContentErrors errors;
    std::vector<audio::AudioConfiguration> configurations;
    // A configuration that fails to load adds its error and is left out of the search below, so
    // templates that use its sounds are reported as well.
    for (const std::string& assetPath : ConfigurationFiles(assetsFolder)) {
        // The reader's message names the file already.
        if (auto loadedConfig = Load(assetsFolder, assetPath, errors, {}))
            configurations.push_back(std::move(*loadedConfig));
    }
    // A template belongs to no particular scene here, so a sound counts as known when at least one
    // configuration holds it.
    const auto known = [&](const std::string& sound) {
        return std::any_of(configurations.begin(), configurations.end(),
                           [&](const audio::AudioConfiguration& c) { return c.FindSound(sound) != nullptr; });
    };
    for (const engine::SceneObject* root : loaded.TemplateRoots())
        for (const Binding& binding : SoundBindings(*root))
            if (!known(binding.sound))
                errors.push_back({"template " + root->name(), PathOf(*binding.object), binding.field,
                                  "no audio configuration has a sound \"" + binding.sound + "\""});
    return errors;
}

// Works in stages and returns early once a later check would have nothing to test against: no
// manager, no configuration named, or one that does not load. Each of these gives its own message
// rather than one for every sound that could not be looked up.
engine::ContentErrors CheckSceneAudio(const std::filesystem::path& assetsFolder, const engine::World& scene,
                                      const std::string& file) {
    engine::ContentErrors errors;
    std::vector<Binding> bindings;
    const audio::AudioManager* manager = nullptr;
    const engine::SceneObject* controller = nullptr;
    for (const engine::SceneObject* root : scene.RootObjects()) {
        const std::vector<Binding> found = SoundBindings(*root);
        bindings.insert(bindings.end(), found.begin(), found.end());
        // The first manager found in root order is kept; a later one does not replace it. The
        // controller below is chosen the same way.
        if (manager == nullptr)
            manager = root->FindInChildren<audio::AudioManager>(true);
        if (controller == nullptr)
            if (const auto* c = root->FindInChildren<Project_Karvold::AudioController>(true))
                controller = &c->sceneObject();
    }
    if (manager == nullptr) {
        // One entry stands for all bindings of the scene, placed at the first of them, since they
        // share a single cause.
        if (!bindings.empty())
            errors.push_back({file, PathOf(*bindings.front().object), bindings.front().field,
                              "the scene binds sounds but has no AudioManager"});
        if (controller != nullptr)
            errors.push_back({file, PathOf(*controller), "", "the AudioController needs an AudioManager in the scene"});
        return errors;
    }
    // The message stays empty here; Load fills it in a copy when the configuration cannot be read.
    const engine::ContentError where{file, PathOf(manager->sceneObject()), "AudioManager._configuration", ""};
    if (manager->configurationPath().empty()) {
        errors.push_back({where.file, where.objectPath, where.field, "names no audio configuration"});
        return errors;
    }
    const std::optional<audio::AudioConfiguration> configuration =
        Load(assetsFolder, manager->configurationPath(), errors, where);
    if (!configuration)
        return errors;
    // Stricter than the template check: a sound that exists only in some other configuration is an
    // error in this scene.
    for (const Binding& binding : bindings)
        if (configuration->FindSound(binding.sound) == nullptr)
            errors.push_back({file, PathOf(*binding.object), binding.field,
                              "\"" + manager->configurationPath() + "\" has no sound \"" + binding.sound + "\""});
    // The bus and playlist names come from the controller's own constants, so renaming one there
    // changes what is checked here. A scene without the controller does not need them.
    if (controller != nullptr) {
        using Project_Karvold::AudioController;
        for (std::string_view bus : {AudioController::SOUND_UI_BUS, AudioController::SOUND_FX_BUS})
            if (configuration->FindBus(bus) == nullptr)
                errors.push_back({file, PathOf(*controller), "AudioController",
                                  "\"" + manager->configurationPath() + "\" has no bus \"" + std::string(bus) + "\""});
        for (std::string_view playlist : {AudioController::MAIN_MENU_PLAYLIST, AudioController::BATTLE_PLAYLIST})
            if (configuration->FindPlaylist(playlist) == nullptr)
                errors.push_back(
                    {file, PathOf(*controller), "AudioController",
                     "\"" + manager->configurationPath() + "\" has no playlist \"" + std::string(playlist) + "\""});
    }
    return errors;
}

}  // namespace karvold_app
