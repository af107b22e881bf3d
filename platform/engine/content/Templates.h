#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace engine {

// The resource folders: the templates under "assets/Resources/<folder>", from the current engine's content.
class Templates {
public:
    // The template roots of the files directly in "Resources/<folder>/" (not its subfolders), in asset path order.
    static std::vector<SceneObject*> InFolder(std::string_view folder);

    // The component T of each of those roots that has one, in the same order.
    template <class T>
    static std::vector<T*> InFolder(std::string_view folder) {
        std::vector<T*> found;
        for (SceneObject* root : InFolder(folder))
            if (T* component = root->GetComponent<T>())
                found.push_back(component);
        return found;
    }
};

}  // namespace engine
