#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/World.h"
#include "platform/engine/content/ContentError.h"

namespace karvold_app {

// Every audio configuration file loads, with every sound file it names; the sounds that templates bind exist in
// one of them.
engine::ContentErrors CheckAudioFiles(const std::filesystem::path& assetsFolder, const engine::World& loaded);
// A scene that binds sounds has an audio manager whose configuration holds them, and a scene with the audio
// controller has the buses and playlists it fades and changes.
engine::ContentErrors CheckSceneAudio(const std::filesystem::path& assetsFolder, const engine::World& scene,
                                      const std::string& file);

}  // namespace karvold_app
