#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/animation/AnimationControllerAsset.h"

namespace engine {

// Controller files by asset path, each read once and shared by every clip player that plays it: a battle has many
// units of one type, and all of them play the same controller.
class AnimationControllerCache {
public:
    // The folder that asset paths are relative to ("assets" until set). Setting it forgets everything read so far.
    static void SetAssetsFolder(std::filesystem::path folder);
    static const std::filesystem::path& AssetsFolder();

    // "Animation/Swordsman" reads <assets>/Animation/Swordsman.controller.json. A file that cannot be read throws
    // ArgumentError naming it; bad content throws FormatError "Animation/Swordsman.controller.json: <field>: ...".
    // A failure is remembered too: asking again throws the same error without reading the file again.
    static std::shared_ptr<const AnimationControllerAsset> Get(std::string_view assetPath);

    static void Clear();
};

}  // namespace engine
