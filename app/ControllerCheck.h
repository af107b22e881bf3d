#pragma once

#include <filesystem>

#include "platform/engine/content/ContentError.h"

namespace karvold_app {

// Every animation controller file of the folder must read, and every Animator of a template must name one that
// exists. The content types must be registered before.
engine::ContentErrors CheckAnimatorControllers(const std::filesystem::path& assetsFolder);

}  // namespace karvold_app
