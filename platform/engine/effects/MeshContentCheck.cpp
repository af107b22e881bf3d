/*
 * Checks mesh content and collects the errors instead of stopping at the first. One check parses
 * the mesh files found under a folder, the other walks the mesh looks under an object and tries
 * the mesh each one names. Both rely on the readers throwing Error and turn its message into an
 * entry.
 */
#include "platform/engine/effects/MeshContentCheck.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/TextFile.h"
#include "platform/engine/effects/MeshAssetCache.h"
#include "platform/engine/effects/MeshLook.h"

namespace engine {

ContentErrors CheckMeshFiles(const std::filesystem::path& assetsFolder) {
    const std::string ending(MeshAssetCache::FILE_ENDING);
    std::vector<std::string> assetPaths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assetsFolder)) {
        const std::string relative = std::filesystem::relative(entry.path(), assetsFolder).generic_string();
        // The size must be greater, not equal: a file called just ".mesh.json" would leave an
        // empty asset path.
        if (entry.is_regular_file() && relative.size() > ending.size() && relative.ends_with(ending))
            assetPaths.push_back(relative.substr(0, relative.size() - ending.size()));
    }
    // Directory iteration has no set order; sorting keeps the error list the same from run to run.
    std::sort(assetPaths.begin(), assetPaths.end());
    ContentErrors errors;
    for (const std::string& assetPath : assetPaths) {
        try {
            // Read straight from the given folder, because MeshAssetCache looks under its own
            // assets folder.
            MeshAsset::Parse(ReadTextFile(assetsFolder / (assetPath + ending), MeshAsset::MAX_FILE_SIZE),
                             assetPath + ending);
        } catch (const Error& e) {
            // The reader's message names the file already.
            errors.push_back({"", "", "", e.what()});
        }
    }
    return errors;
}

ContentErrors CheckMeshLooks(const SceneObject& root, const std::string& file) {
    ContentErrors errors;
    for (const MeshLook* renderer : root.FindAllInChildren<MeshLook>(true)) {
        const std::string& mesh = renderer->mesh();
        if (PrimitiveNamed(mesh))
            continue;
        try {
            // Called only for what it throws. The cache remembers failures, so two looks naming
            // the same bad mesh give two errors, one for each object.
            MeshAssetCache::Get(mesh);
        } catch (const Error& e) {
            errors.push_back({file, PathOf(renderer->sceneObject()), "MeshLook._mesh",
                              "\"" + mesh +
                                  "\" is neither a primitive (Box, Sphere, Capsule, Cylinder, Cone, Plane) "
                                  "nor a mesh that reads: " +
                                  e.what()});
        }
    }
    return errors;
}

}  // namespace engine
