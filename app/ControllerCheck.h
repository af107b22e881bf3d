#pragma once

#include <filesystem>

#include "platform/engine/World.h"
#include "platform/engine/content/ContentError.h"

namespace karvold_app {

// Every animation controller file of the folder must read, and every ClipPlayer of the loaded templates must name
// one that exists.
engine::ContentErrors CheckAnimationControllers(const std::filesystem::path& assetsFolder, const engine::World& loaded);

}  // namespace karvold_app
