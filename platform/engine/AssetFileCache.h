#pragma once

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Errors.h"

namespace engine {

// Assets read from files by asset path, each read once for the whole run and shared by everyone who names it. A
// failure to read (an engine Error) is remembered too: asking again throws the same error without reading again.
template <class T>
class AssetFileCache {
public:
    // Reads the asset at `assetPath` under `folder`; throws an engine Error when it cannot.
    using Reader = std::shared_ptr<const T> (*)(const std::filesystem::path& folder, const std::string& assetPath);

    explicit AssetFileCache(Reader read) : read_(read) {}

    // The folder that asset paths are relative to ("assets" until set). Setting it forgets everything read so far.
    void SetFolder(std::filesystem::path folder) {
        folder_ = std::move(folder);
        entries_.clear();
    }
    const std::filesystem::path& folder() const { return folder_; }

    std::shared_ptr<const T> Get(std::string_view assetPath) {
        auto it = entries_.find(assetPath);
        if (it == entries_.end()) {
            Entry entry;
            try {
                entry.asset = read_(folder_, std::string(assetPath));
            } catch (const Error&) {
                entry.failure = std::current_exception();
            }
            it = entries_.emplace(std::string(assetPath), std::move(entry)).first;
        }
        if (it->second.failure) {
            std::rethrow_exception(it->second.failure);
        }
        return it->second.asset;
    }

    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::shared_ptr<const T> asset;
        std::exception_ptr failure;
    };

    Reader read_;
    std::filesystem::path folder_ = "assets";
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
