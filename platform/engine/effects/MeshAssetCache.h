#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/engine/effects/MeshAsset.h"

namespace engine {

// Mesh files by asset path, each read once: every unit of a type shares one.
class MeshAssetCache {
public:
    static constexpr std::string_view FILE_ENDING = ".mesh.json";

    // The folder asset paths are relative to ("assets" until set). Setting it forgets everything read so far.
    static void SetAssetsFolder(std::filesystem::path folder);
    static const std::filesystem::path& AssetsFolder();

    // "Meshes/Soldier" reads <assets>/Meshes/Soldier.mesh.json. A file that cannot be read throws ArgumentError
    // naming it; bad content throws FormatError "Meshes/Soldier.mesh.json: <field>: ...". Failures are remembered.
    static std::shared_ptr<const MeshAsset> Get(std::string_view assetPath);

    static void Clear();
};

}  // namespace engine
