/*
 * Connects controller files to one process-wide AssetFileCache: the public functions all forward
 * to the same cache object, which is given Read as its loader for turning an asset path into a
 * parsed, shared controller.
 */
#include "platform/engine/animation/AnimatorControllerCache.h"

#include "platform/engine/AssetFileCache.h"
#include "platform/engine/TextFile.h"

namespace engine {

namespace {

std::shared_ptr<const AnimatorControllerAsset> Read(const std::filesystem::path& folder, const std::string& assetPath) {
    const std::string fileName = assetPath + ".controller.json";
    const std::string text = ReadTextFile(folder / fileName, AnimatorControllerAsset::MAX_FILE_SIZE, "assetPath");
    // Named by its asset path, as content names it, rather than by wherever the assets folder happens to be.
    return std::make_shared<const AnimatorControllerAsset>(AnimatorControllerAsset::Parse(text, fileName));
}

// The cache is built on the first call, so it is ready even when another static initialiser asks
// for it before this file's own statics would have been set up.
AssetFileCache<AnimatorControllerAsset>& Cache() {
    static AssetFileCache<AnimatorControllerAsset> cache(&Read);
    return cache;
}

}  // namespace

void AnimatorControllerCache::SetAssetsFolder(std::filesystem::path folder) {
    Cache().SetFolder(std::move(folder));
}

const std::filesystem::path& AnimatorControllerCache::AssetsFolder() {
    return Cache().folder();
}

std::shared_ptr<const AnimatorControllerAsset> AnimatorControllerCache::Get(std::string_view assetPath) {
    return Cache().Get(assetPath);
}

void AnimatorControllerCache::Clear() {
    Cache().Clear();
}

}  // namespace engine
