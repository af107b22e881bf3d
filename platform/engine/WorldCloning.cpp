/*
 * Builds a copy of a scene object tree in the scene and returns its root. Both Clone overloads
 * drive the same steps: CloneTree fills a CloneMap, CopyFields reads it, then the root is parented
 * and placed. ActivateTree runs last, and only for a copy that is active in its tree, so it meets
 * finished fields and the final placement.
 */
#include "platform/engine/World.h"

#include <memory>
#include <string>

#include "platform/engine/Assert.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"

// Cloning copies a tree in two passes: first the objects and components, so that every reference inside the tree
// has a copy to point at, then the registered field values.

namespace engine {

SceneObject& World::CloneTree(const SceneObject& source, Transform* parent, CloneMap& map) {
    SceneObject& copy = Create(source.name(), nullptr, true);
    copy.activeSelf_ = source.activeSelf_;
    copy.tag_ = source.tag_;
    copy.layer_ = source.layer_;
    map[&source] = &copy;
    const Transform& st = source.transform();
    Transform& ct = copy.transform();
    map[&st] = &ct;
    ct.localPosition_ = st.localPosition_;
    ct.localRotation_ = st.localRotation_;
    ct.localScale_ = st.localScale_;
    ct.Touch();
    // Links children by hand on both sides. Clone passes null for the root and parents it through
    // SetParent once both walks are done, so cloning a tree under itself does not lengthen a child
    // list being walked.
    if (parent) {
        ct.parent_ = parent;
        parent->children_.push_back(&ct);
    }
    const TypeRegistry& registry = types_;
    for (const auto& c : source.components_) {
        if (c.get() == source.transform_)
            continue;
        const TypeInfo* info = registry.TypeOf(*c);
        if (!info || !info->create)
            throw InvalidOperationError("Cannot clone '" + source.name() + "': its component " + c->TypeName() +
                                        " is not a registered type.");
        std::unique_ptr<Object> made = info->create();
        auto* component = static_cast<Component*>(made.release());
        component->AttachTo(copy);
        component->enabled_ = c->IsEnabled();
        // Source order is kept because the component Clone in World.h finds the counterpart by its
        // index in the original.
        copy.components_.emplace_back(component);
        map[c.get()] = component;
    }
    for (Transform* child : st.children_)
        CloneTree(child->sceneObject(), &ct, map);
    return copy;
}

namespace {

void CopyField(const FieldType& type, const void* from, void* to, const CloneMap& map) {
    switch (type.kind) {
        case FieldKind::ObjectRef: {
            Object* target = type.getRef(from);
            // A null or outside target is no key of the map and is kept: in a list of two, a child
            // inside the tree is swapped for its copy and an object elsewhere stays.
            if (auto it = map.find(target); it != map.end())
                target = it->second;
            type.setRef(to, target);
            break;
        }
        case FieldKind::List: {
            const std::size_t n = type.size(from);
            type.resize(to, n);
            for (std::size_t i = 0; i < n; ++i)
                CopyField(*type.element, type.at(const_cast<void*>(from), i), type.at(to, i), map);
            break;
        }
        default:
            type.copy(from, to);
    }
}

}  // namespace

void World::CopyFields(const SceneObject& source, const CloneMap& map) {
    const TypeRegistry& registry = types_;
    for (const auto& c : source.components_) {
        if (c.get() == source.transform_)
            continue;
        // The lookup cannot miss, as CloneTree entered every component but the transform.
        Object* copy = map.at(c.get());
        const TypeInfo* info = registry.TypeOf(*c);
        KARVOLD_ASSERT(info != nullptr, "CloneTree refused every component of an unregistered type");
        for (const FieldInfo* field : info->AllFields())
            CopyField(*field->type, field->access(*c), field->access(*copy), map);
    }
    for (Transform* child : source.transform().children_)
        CopyFields(child->sceneObject(), map);
}

SceneObject& World::Clone(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    CloneMap map;
    SceneObject& copy = CloneTree(original, nullptr, map);
    copy.SetName(original.name() + "(Clone)");
    CopyFields(original, map);
    if (parent) {
        // With the original at local x 1 and world x 6, and an unrotated, unscaled parent at 10,
        // true leaves the copy at world x 6 while false keeps local x 1 and puts it at 11.
        if (worldPositionStays) {
            copy.transform().SetPosition(original.transform().position());
            copy.transform().SetRotation(original.transform().rotation());
        }
        copy.transform().SetParent(parent, worldPositionStays);
    }
    if (copy.IsActiveInTree())
        ActivateTree(copy);
    return copy;
}

SceneObject& World::Clone(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    CloneMap map;
    SceneObject& copy = CloneTree(original, nullptr, map);
    copy.SetName(original.name() + "(Clone)");
    CopyFields(original, map);
    if (parent)
        copy.transform().SetParent(parent, false);
    // Placed after parenting, as SetParent with false keeps the local values: position 3 under an
    // unrotated, unscaled parent at 10 would otherwise end up at 13.
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    if (copy.IsActiveInTree())
        ActivateTree(copy);
    return copy;
}

}  // namespace engine
