#pragma once

#include <filesystem>
#include <string>

namespace karvold_app {

// The page's data folder lives in memory and is kept in the browser's IndexedDB (app/web/page/store.js). After a
// frame that changed a file there (the preferences, the progress, the analytics lines) the folder is written back,
// so that a reload or a closed tab loses no more than the last frame.
class StoreSync {
public:
    explicit StoreSync(std::filesystem::path folder);

    void AfterFrame();

private:
    // Each file's path, node, size and time of its last write: the folder's writes all change it.
    std::string Signature() const;

    std::filesystem::path folder_;
    std::string last_;
};

}  // namespace karvold_app
