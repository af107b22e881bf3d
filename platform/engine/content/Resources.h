#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

// The resource folders: the templates under "assets/Resources/<folder>", from the current engine's content.
class Resources {
public:
    // The template roots of the files directly in "Resources/<folder>/" (not its subfolders), in asset path order.
    static std::vector<GameObject*> LoadAll(std::string_view folder);

    // The component T of each of those roots that has one, in the same order.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> found;
        for (GameObject* root : LoadAll(folder))
            if (T* component = root->GetComponent<T>())
                found.push_back(component);
        return found;
    }
};

}  // namespace engine
