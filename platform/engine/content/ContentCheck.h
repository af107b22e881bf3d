#pragma once

#include <cstddef>
#include <filesystem>

#include "platform/engine/content/ContentError.h"

namespace engine {

struct ContentCheckResult {
    ContentErrors errors;
    std::size_t fileCount = 0;  // templates, data assets and scenes checked
};

// Loads every template and data asset of the folder, checks every scene file, then loads each scene of the build
// list into a throwaway engine and runs two frames of it; what the engine log reports as an error during those
// frames counts too. The component types must be registered before.
ContentCheckResult CheckContent(const std::filesystem::path& assetsFolder);

}  // namespace engine
