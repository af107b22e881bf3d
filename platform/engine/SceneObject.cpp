#include "platform/engine/SceneObject.h"

#include <algorithm>

#include "platform/engine/Errors.h"

namespace engine {

SceneObject::SceneObject(World* world, SceneLifecycle* lifecycle, std::string name, bool inScene)
    : world_(world), lifecycle_(lifecycle), inScene_(inScene) {
    Object::SetName(std::move(name));
    auto transform = std::unique_ptr<Component>(new Transform());
    transform_ = static_cast<Transform*>(transform.get());
    transform->AttachTo(*this);
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Components go first, the Transform last, so every component can still reach its placement while it dies.
    while (components_.size() > 1)
        components_.pop_back();
    components_.clear();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw ArgumentError("A layer is a number from 0 to 31.", "layer");
    layer_ = layer;
}

bool SceneObject::IsActiveInTree() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->sceneObject().activeSelf_)
            return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    const Transform* parent = transform_->parent();
    const bool parentActive = !parent || parent->sceneObject().IsActiveInTree();
    activeSelf_ = active;
    if (!parentActive || !lifecycle_)
        return;
    if (active)
        lifecycle_->TreeActivated(*this);
    else
        lifecycle_->TreeDeactivated(*this);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component)
        throw ArgumentNullError("component");
    if (dynamic_cast<Transform*>(component.get()))
        throw InvalidOperationError("An object has exactly one Transform.");
    component->AttachTo(*this);
    Component& added = *component;
    components_.push_back(std::move(component));
    if (lifecycle_)
        lifecycle_->ComponentAdded(added);
    return added;
}

int SceneObject::IndexOf(const Component& component) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == &component)
            return static_cast<int>(i);
    return -1;
}

std::string PathOf(const SceneObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->sceneObject().name() + "/" + path;
    return path;
}

}  // namespace engine
