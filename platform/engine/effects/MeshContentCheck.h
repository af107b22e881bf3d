#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/content/ContentError.h"

namespace engine {

// Every mesh file under the assets folder reads; errors name the file and the field.
ContentErrors CheckMeshFiles(const std::filesystem::path& assetsFolder);
// Every mesh look under the root, inactive ones included, names a primitive or a mesh file that reads;
// errors name `file`, the object and MeshLook._mesh. Mesh files are looked up through MeshAssetCache.
ContentErrors CheckMeshLooks(const SceneObject& root, const std::string& file);

}  // namespace engine
