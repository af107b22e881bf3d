#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace toolkit {

// The active children of a layout's object in sibling order, and their ids: a change of the ids is what makes a
// table or grid lay out again.
inline std::vector<engine::Transform*> ActiveChildren(const engine::Transform& parent) {
    std::vector<engine::Transform*> children;
    for (engine::Transform* child : parent.children())
        if (child->sceneObject().IsActiveSelf())
            children.push_back(child);
    return children;
}

inline std::vector<std::int64_t> IdsOf(const std::vector<engine::Transform*>& children) {
    std::vector<std::int64_t> ids;
    ids.reserve(children.size());
    for (const engine::Transform* child : children)
        ids.push_back(child->sceneObject().InstanceId());
    return ids;
}

}  // namespace toolkit
