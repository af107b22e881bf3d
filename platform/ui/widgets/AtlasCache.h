#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/ui/widgets/Atlas.h"

namespace toolkit {

// Atlases by asset path, each read once for the whole run and shared by every sprite that names it.
class AtlasCache {
public:
    // The folder that asset paths are relative to ("assets" until set). Setting it forgets everything read so far.
    static void SetAssetsFolder(std::filesystem::path folder);
    static const std::filesystem::path& AssetsFolder();

    // "UI/Main" reads <assets>/UI/Main.atlas.json and the size of its image. Errors as Atlas::Load, the source named
    // "UI/Main.atlas.json"; a failure is remembered, and asking again throws it again without reading.
    static std::shared_ptr<const Atlas> Get(std::string_view assetPath);

    static void Clear();
};

}  // namespace toolkit
