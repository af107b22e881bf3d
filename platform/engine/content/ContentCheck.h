#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/World.h"
#include "platform/engine/content/ContentError.h"

namespace engine {

struct ContentCheckResult {
    ContentErrors errors;
    std::size_t fileCount = 0;  // templates, data assets and scenes checked
};

// Loads every template and data asset of the folder, checks every scene file, then loads each scene of the build
// list into a throwaway engine made of `types` and runs two frames of it; what the engine log reports as an error
// during those frames counts too. The component types must be registered before. `moreChecks`, when given, looks at the
// loaded content (the templates in the world) for what only other layers know how to check. `sceneChecks`, when given,
// looks at each scene of the build list after its two frames, inactive objects included; `file` names the scene as
// errors name files ("assets/Scenes/Game.scene.json").
using ContentChecker = std::function<ContentErrors(const World& loaded)>;
using SceneChecker = std::function<ContentErrors(const World& scene, const std::string& file)>;
ContentCheckResult CheckContent(const TypeRegistry& types, const std::filesystem::path& assetsFolder,
                                const ContentChecker& moreChecks = {}, const SceneChecker& sceneChecks = {});

}  // namespace engine
