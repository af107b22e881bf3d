#pragma once

#include <string>

#include "platform/engine/Errors.h"
#include "platform/engine/content/ContentDatabase.h"

namespace karvold_app {

// A data asset every game scene's content has; content without it is an engine::InvalidOperationError naming it.
template <class T>
T& ContentAsset(engine::ContentDatabase& content, const char* path) {
    T* asset = content.FindAsset<T>(path);
    if (!asset)
        throw engine::InvalidOperationError(std::string("the content has no ") + path);
    return *asset;
}

}  // namespace karvold_app
