#include "platform/engine/animation/AnimatorControllerCache.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/engine/Errors.h"
#include "platform/engine/TextFile.h"

namespace engine {

namespace {

struct Entry {
    std::shared_ptr<const AnimatorControllerAsset> controller;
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

std::shared_ptr<const AnimatorControllerAsset> Read(const std::string& assetPath) {
    const std::string fileName = assetPath + ".controller.json";
    const std::filesystem::path file = State().folder / fileName;
    const std::string text = ReadTextFile(file, AnimatorControllerAsset::MAX_FILE_SIZE, "assetPath");
    // Named by its asset path, as content names it, rather than by wherever the assets folder happens to be.
    return std::make_shared<const AnimatorControllerAsset>(AnimatorControllerAsset::Parse(text, fileName));
}

}  // namespace

void AnimatorControllerCache::SetAssetsFolder(std::filesystem::path folder) {
    State().folder = std::move(folder);
    State().entries.clear();
}

const std::filesystem::path& AnimatorControllerCache::AssetsFolder() {
    return State().folder;
}

std::shared_ptr<const AnimatorControllerAsset> AnimatorControllerCache::Get(std::string_view assetPath) {
    auto& entries = State().entries;
    auto it = entries.find(assetPath);
    if (it == entries.end()) {
        Entry entry;
        try {
            entry.controller = Read(std::string(assetPath));
        } catch (const Error&) {
            entry.failure = std::current_exception();
        }
        it = entries.emplace(std::string(assetPath), std::move(entry)).first;
    }
    if (it->second.failure) {
        std::rethrow_exception(it->second.failure);
    }
    return it->second.controller;
}

void AnimatorControllerCache::Clear() {
    State().entries.clear();
}

}  // namespace engine
