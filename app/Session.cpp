/*
 * Holds one running game: the constructor puts the services, the sound, the vibration motor and
 * the engine in place, and Begin then registers the types, reads the content and loads a scene.
 * Content errors come back from Begin as a list, which the throwing variant joins into one
 * message. At the end the engine goes first, then the installed pointers are cleared. A scene may
 * be asked for by name, asset path or file, and a file is turned into an asset path before the
 * build list is searched.
 */
#include "app/Session.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/ContentTypes.h"
#include "platform/audio/SdlMixerOutput.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Installed.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/animation/AnimationControllerCache.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/content/Scenes.h"
#include "platform/engine/device/HapticMotor.h"
#include "platform/engine/effects/MeshAssetCache.h"
#include "platform/ui/widgets/AtlasCache.h"

namespace karvold_app {

namespace {
engine::EngineOptions OptionsFor(const SessionOptions& options, const engine::TypeRegistry& types) {
    engine::EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    // Just the address goes in: the content types are registered later, in Begin, so the registry
    // has to outlive these options and stay where it is.
    engineOptions.types = &types;
    return engineOptions;
}

std::string_view LastPart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool InBuildList(const std::vector<std::string>& list, std::string_view nameOrPath) {
    // Matches the whole path or its last part, case included, but nothing between: for
    // "Assets/Scenes/Lobby" the name "Scenes/Lobby" is not found.
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& path) { return path == nameOrPath || LastPart(path) == nameOrPath; });
}

engine::ContentError UnknownScene(const std::string& folderName, const std::vector<std::string>& list,
                                  std::string_view nameOrPath) {
    std::string known;
    for (const std::string& path : list)
        known += (known.empty() ? "" : ", ") + std::string(LastPart(path));
    return {folderName + "/scenes.json", "", "",
            "no scene \"" + std::string(nameOrPath) + "\" in the build list; " +
                (known.empty() ? std::string("it is empty") : "the scenes are: " + known)};
}

// A scene's file, named from here or from the content folder, stands for the scene of its asset path; a name or an
// asset path is kept as it is.
std::string SceneOfFile(const std::filesystem::path& assetsFolder, const std::string& nameOrFile) {
    constexpr std::string_view suffix = ".scene.json";
    if (nameOrFile.size() <= suffix.size() ||
        nameOrFile.compare(nameOrFile.size() - suffix.size(), suffix.size(), suffix) != 0)
        return nameOrFile;
    std::string scene = nameOrFile.substr(0, nameOrFile.size() - suffix.size());
    std::error_code fileError;
    std::error_code folderError;
    // Both paths have their links and dots resolved, so that they can be compared part by part;
    // the file need not exist for this.
    const std::filesystem::path file = std::filesystem::weakly_canonical(nameOrFile, fileError);
    const std::filesystem::path folder = std::filesystem::weakly_canonical(assetsFolder, folderError);
    // A file that is not found from the working folder leaves the text without its suffix, which
    // may still be an asset path.
    if (fileError || folderError || !std::filesystem::is_regular_file(file, fileError))
        return scene;
    const std::filesystem::path inside = file.lexically_relative(folder);
    // With the folder /game/assets, the file /game/assets/Scenes/Lobby.scene.json gives
    // "Scenes/Lobby". The path to a file outside the folder starts with "..", and the shortened
    // text is kept.
    if (!inside.empty() && *inside.begin() != "..")
        scene = inside.generic_string().substr(0, inside.generic_string().size() - suffix.size());
    return scene;
}

std::unique_ptr<audio::AudioOutput> OpenAudio(bool headless) {
    if (headless)
        return nullptr;
    std::string problem;
    std::unique_ptr<audio::AudioOutput> output = audio::SdlMixerOutput::Open(problem);
    // A machine without a sound device is an ordinary case and gets an info line, other failures a
    // warning; either way the null output is returned and the game goes on.
    if (!output && problem == audio::SdlMixerOutput::NO_SOUND_DEVICE)
        engine::Log::Info(problem);
    else if (!output)
        engine::Log::Warning("The game runs without sound: " + problem);
    return output;
}

std::unique_ptr<engine::IVibrationMotor> OpenVibrationMotor(bool headless) {
    if (headless)
        return nullptr;
    std::string problem;
    std::unique_ptr<engine::IVibrationMotor> motor = engine::HapticMotor::Open(problem);
    if (!motor)
        engine::Log::Info("The game runs without vibration: " + problem);
    return motor;
}
}  // namespace

Session::Session(const SessionOptions& options)
    : options_(options),
      services_(options.assetsFolder, options.dataFolder, options.headless),
      audioOutput_(OpenAudio(options.headless)),
      vibrationMotor_(OpenVibrationMotor(options.headless)),
      engine_(std::make_unique<engine::Engine>(OptionsFor(options, types_))) {
    engine::Installed<audio::AudioOutput>::Use(audioOutput_.get());
    engine::Installed<engine::IVibrationMotor>::Use(vibrationMotor_.get());
    services_.HandTo(engine_->world().services());
}

// The scene goes before the services its components may still use while they are disabled and destroyed.
Session::~Session() {
    engine_.reset();
    // The sound output and the motor still exist here, as members are destroyed after this body,
    // so no installed pointer outlives its object.
    engine::Installed<audio::AudioOutput>::Use(nullptr);
    engine::Installed<engine::IVibrationMotor>::Use(nullptr);
}

engine::ContentErrors Session::Begin() {
    RegisterContentTypes(types_);
    engine::AnimationControllerCache::SetAssetsFolder(options_.assetsFolder);
    toolkit::AtlasCache::SetAssetsFolder(options_.assetsFolder);
    engine::MeshAssetCache::SetAssetsFolder(options_.assetsFolder);
    engine::ContentErrors errors = engine_->GetSubsystem<engine::ContentDatabase>().InFolder(options_.assetsFolder);
    // The texts' problem joins the content's errors, so one failed start reports both together.
    const engine::ContentErrors texts = services_.TextsErrors();
    errors.insert(errors.end(), texts.begin(), texts.end());
    if (!errors.empty())
        return errors;
    auto& scenes = engine_->GetSubsystem<engine::Scenes>();
    // With no scene asked for, the one at index 0 is loaded; a game with no scenes begins without
    // one and without an error.
    if (options_.scene.empty()) {
        if (scenes.Count() > 0)
            errors = scenes.LoadScene(0);
        return errors;
    }
    errors = scenes.ReadBuildList();
    if (!errors.empty())
        return errors;
    const std::string scene = SceneOfFile(options_.assetsFolder, options_.scene);
    // The check uses the converted name, while the message repeats what was asked for, so the user
    // sees the words they gave.
    if (!InBuildList(scenes.buildList(), scene))
        return {UnknownScene(engine_->GetSubsystem<engine::ContentDatabase>().folderName(), scenes.buildList(),
                             options_.scene)};
    return scenes.LoadScene(scene);
}

void Session::BeginOrThrow() {
    const engine::ContentErrors errors = Begin();
    if (errors.empty())
        return;
    std::string text = "the content does not load:";
    for (const engine::ContentError& error : errors)
        text.append("\n").append(error.Text());
    throw engine::InvalidOperationError(text);
}

}  // namespace karvold_app
