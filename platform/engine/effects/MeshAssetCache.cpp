/*
 * Serves parsed mesh assets from one cache shared by the whole process. The static methods forward
 * to that cache, which is built around a reader that turns an asset path into a file name, loads
 * the text and parses it.
 */
#include "platform/engine/effects/MeshAssetCache.h"

#include "platform/engine/AssetFileCache.h"
#include "platform/engine/TextFile.h"

namespace engine {

namespace {

std::shared_ptr<const MeshAsset> Read(const std::filesystem::path& folder, const std::string& assetPath) {
    const std::string fileName = assetPath + std::string(MeshAssetCache::FILE_ENDING);
    const std::string text = ReadTextFile(folder / fileName, MeshAsset::MAX_FILE_SIZE, "assetPath");
    // Parsing is given the name relative to the assets folder, so content errors read the same
    // wherever that folder lies.
    return std::make_shared<const MeshAsset>(MeshAsset::Parse(text, fileName));
}

AssetFileCache<MeshAsset>& Cache() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static AssetFileCache<MeshAsset> cache(&Read);
    return cache;
}

}  // namespace

void MeshAssetCache::SetAssetsFolder(std::filesystem::path folder) {
    Cache().SetFolder(std::move(folder));
}

const std::filesystem::path& MeshAssetCache::AssetsFolder() {
    return Cache().folder();
}

std::shared_ptr<const MeshAsset> MeshAssetCache::Get(std::string_view assetPath) {
    return Cache().Get(assetPath);
}

void MeshAssetCache::Clear() {
    Cache().Clear();
}

}  // namespace engine
