#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Project_Karvold {

// Makes a pool's clones: the template cloned as a child of the pool's node, active. The pools' factories differ only
// in the name of this operation.
template <class T>
class ObjectFactory {
public:
    T& Create(engine::Transform& parent, const T& prefab) const {
        T& clone = parent.gameObject().world()->Instantiate(prefab, &parent);
        // A template saved inactive still has to come out ready for use.
        clone.gameObject().SetActive(true);
        return clone;
    }
};

}  // namespace Project_Karvold
