#include "app/web/StoreSync.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <string>
#include <system_error>
#include <utility>

namespace karvold_app {

StoreSync::StoreSync(std::filesystem::path folder) : folder_(std::move(folder)), last_(Signature()) {}

void StoreSync::AfterFrame() {
    std::string now = Signature();
    if (now == last_)
        return;
    last_ = std::move(now);
    EM_ASM({ Module["karvoldSaveStore"](); });
}

std::string StoreSync::Signature() const {
    std::string signature;
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder_, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        struct stat status {};
        if (::stat(entry->path().c_str(), &status) != 0)
            continue;
        // A file replaced by renaming a new one over it is a new node even when its size and second agree.
        signature += entry->path().string() + '\0' + std::to_string(status.st_ino) + ' ' +
                     std::to_string(status.st_size) + ' ' + std::to_string(status.st_mtim.tv_sec) + ' ' +
                     std::to_string(status.st_mtim.tv_nsec) + '\n';
    }
    return signature;
}

}  // namespace karvold_app
