/*
 * Keeps a game object's components, its active flag and its layer, and tells the world when
 * components arrive or the object's effective state changes. The object owns its components,
 * starting with the Transform made in the constructor. Parent links between Transforms form the
 * hierarchy that the activity checks and PathOf climb.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Errors.h"
#include "platform/engine/World.h"

namespace engine {

GameObject::GameObject(World* world, std::string name, bool inScene) : world_(world), inScene_(inScene) {
    Object::SetName(std::move(name));
    detail::NoteComponentType<Transform>();
    auto transform = std::unique_ptr<Component>(new Transform());
    transform_ = static_cast<Transform*>(transform.get());
    transform->AttachTo(*this);
    // The Transform takes the first slot and later components are appended, so removal from the
    // back reaches it last.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go first, the Transform last, so every component can still reach its placement while it dies.
    while (components_.size() > 1)
        components_.pop_back();
    components_.clear();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw ArgumentError("A layer is a number from 0 to 31.", "layer");
    layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_)
            return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    const Transform* parent = transform_->parent();
    const bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    // Set before the world is told, so activeInHierarchy already gives the new answer during that
    // call.
    activeSelf_ = active;
    // Under an inactive parent only the flag changes: the object was inactive in the hierarchy and
    // remains so.
    if (!parentActive || !world_)
        return;
    if (active)
        world_->HierarchyActivated(*this);
    else
        world_->HierarchyDeactivated(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component)
        throw ArgumentNullError("component");
    if (dynamic_cast<Transform*>(component.get()))
        throw InvalidOperationError("An object has exactly one Transform.");
    component->AttachTo(*this);
    // Taken before the move below, which leaves the pointer null.
    Component& added = *component;
    components_.push_back(std::move(component));
    if (world_)
        world_->ComponentAdded(added);
    return added;
}

int GameObject::IndexOf(const Component& component) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == &component)
            return static_cast<int>(i);
    return -1;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    // Climbs to the root, putting each parent in front: "Button" becomes "Panel/Button", then
    // "Canvas/Panel/Button".
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace engine
