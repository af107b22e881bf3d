/*
 * Hands out shared, read-only controller assets by asset path through a single AssetFileCache,
 * which is built with Read as its loader.
 */
#include "platform/engine/animation/AnimationControllerCache.h"

#include "platform/engine/AssetFileCache.h"
#include "platform/engine/TextFile.h"

namespace engine {

namespace {

std::shared_ptr<const AnimationControllerAsset> Read(const std::filesystem::path& folder,
                                                     const std::string& assetPath) {
    // "Units/Archer" becomes Units/Archer.controller.json under the folder, and the file is held
    // to the same size limit as in AnimationControllerAsset::Load.
    const std::string fileName = assetPath + ".controller.json";
    const std::string text = ReadTextFile(folder / fileName, AnimationControllerAsset::MAX_FILE_SIZE, "assetPath");
    // Named by its asset path, as content names it, rather than by wherever the assets folder happens to be.
    return std::make_shared<const AnimationControllerAsset>(AnimationControllerAsset::Parse(text, fileName));
}

AssetFileCache<AnimationControllerAsset>& Cache() {
    // Built on the first call, so code that runs during static initialisation can already use it,
    // and later calls share the same instance.
    static AssetFileCache<AnimationControllerAsset> cache(&Read);
    return cache;
}

}  // namespace

void AnimationControllerCache::SetAssetsFolder(std::filesystem::path folder) {
    Cache().SetFolder(std::move(folder));
}

const std::filesystem::path& AnimationControllerCache::AssetsFolder() {
    return Cache().folder();
}

std::shared_ptr<const AnimationControllerAsset> AnimationControllerCache::Get(std::string_view assetPath) {
    return Cache().Get(assetPath);
}

void AnimationControllerCache::Clear() {
    Cache().Clear();
}

}  // namespace engine
