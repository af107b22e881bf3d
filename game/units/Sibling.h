#pragma once

#include <string>

#include "platform/engine/Errors.h"
#include "platform/engine/GameObject.h"

namespace Project_Karvold {

// A component's sibling of type T; its absence is a missing-component error naming the type.
template <class T>
T& RequireSibling(const engine::Component& self, const char* typeName) {
    if (T* found = self.GetComponent<T>())
        return *found;
    throw engine::MissingComponentError(typeName, self.name());
}

}  // namespace Project_Karvold
