#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

#include "platform/engine/World.h"
#include "platform/engine/content/ContentError.h"

namespace engine {

struct ContentCheckResult {
    ContentErrors errors;
    std::size_t fileCount = 0;  // templates, data assets and scenes checked
};

// Loads every template and data asset of the folder, checks every scene file, then loads each scene of the build
// list into a throwaway engine and runs two frames of it; what the engine log reports as an error during those
// frames counts too. The component types must be registered before. `moreChecks`, when given, looks at the loaded
// content (the templates in the world) for what only other layers know how to check.
using ContentChecker = std::function<ContentErrors(const World& loaded)>;
ContentCheckResult CheckContent(const std::filesystem::path& assetsFolder, const ContentChecker& moreChecks = {});

}  // namespace engine
