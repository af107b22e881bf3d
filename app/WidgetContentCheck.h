#pragma once

#include <string>

#include "platform/engine/World.h"
#include "platform/engine/content/ContentError.h"

namespace karvold_app {

// The widgets of every template, and of a scene as it stands after its first frames, inactive objects included:
// every sprite name exists in its atlas and every button's click binding reaches an operation.
engine::ContentErrors CheckTemplateWidgets(const engine::World& loaded);
engine::ContentErrors CheckSceneWidgets(const engine::World& scene, const std::string& file);

}  // namespace karvold_app
