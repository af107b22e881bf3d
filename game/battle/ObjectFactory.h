#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace Project_Karvold {

// Makes a pool's clones: the template cloned as a child of the pool's node, active. The pools' factories differ only
// in the name of this operation.
template <class T>
class ObjectFactory {
public:
    T& Create(engine::Transform& parent, const T& prefab) const {
        T& clone = parent.sceneObject().world()->Clone(prefab, &parent);
        // A template saved inactive still has to come out ready for use.
        clone.sceneObject().SetActive(true);
        return clone;
    }
};

}  // namespace Project_Karvold
