#include "platform/ui/widgets/AtlasCache.h"

#include <string>

#include "platform/engine/AssetFileCache.h"

namespace toolkit {

namespace {

std::shared_ptr<const Atlas> Read(const std::filesystem::path& folder, const std::string& assetPath) {
    const std::string fileName = assetPath + ".atlas.json";
    // Named by its asset path, as content names it, rather than by wherever the assets folder lies.
    return std::make_shared<const Atlas>(Atlas::Load(folder / fileName, fileName));
}

engine::AssetFileCache<Atlas>& Cache() {
    static engine::AssetFileCache<Atlas> cache(&Read);
    return cache;
}

}  // namespace

void AtlasCache::SetAssetsFolder(std::filesystem::path folder) {
    Cache().SetFolder(std::move(folder));
}

const std::filesystem::path& AtlasCache::AssetsFolder() {
    return Cache().folder();
}

std::shared_ptr<const Atlas> AtlasCache::Get(std::string_view assetPath) {
    return Cache().Get(assetPath);
}

void AtlasCache::Clear() {
    Cache().Clear();
}

}  // namespace toolkit
