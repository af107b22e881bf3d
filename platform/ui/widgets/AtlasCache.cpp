#include "platform/ui/widgets/AtlasCache.h"

#include <exception>
#include <map>
#include <string>

#include "platform/engine/Errors.h"

namespace toolkit {

namespace {

struct Entry {
    std::shared_ptr<const Atlas> atlas;
    std::exception_ptr failure;
};

struct CacheState {
    std::filesystem::path folder = "assets";
    std::map<std::string, Entry, std::less<>> entries;
};

CacheState& State() {
    static CacheState state;
    return state;
}

}  // namespace

void AtlasCache::SetAssetsFolder(std::filesystem::path folder) {
    State().folder = std::move(folder);
    State().entries.clear();
}

const std::filesystem::path& AtlasCache::AssetsFolder() {
    return State().folder;
}

std::shared_ptr<const Atlas> AtlasCache::Get(std::string_view assetPath) {
    auto& entries = State().entries;
    auto it = entries.find(assetPath);
    if (it == entries.end()) {
        Entry entry;
        try {
            const std::string fileName = std::string(assetPath) + ".atlas.json";
            // Named by its asset path, as content names it, rather than by wherever the assets folder lies.
            entry.atlas = std::make_shared<const Atlas>(Atlas::Load(State().folder / fileName, fileName));
        } catch (const engine::Error&) {
            entry.failure = std::current_exception();
        }
        it = entries.emplace(std::string(assetPath), std::move(entry)).first;
    }
    if (it->second.failure)
        std::rethrow_exception(it->second.failure);
    return it->second.atlas;
}

void AtlasCache::Clear() {
    State().entries.clear();
}

}  // namespace toolkit
