#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneLifecycle.h"
#include "platform/engine/Transform.h"

namespace engine {

class World;

// The component as a T, as dynamic_cast<T*> gives it; no cast at all where T is Component itself.
template <class T>
T* As(Component& component) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>)
        return &component;
    else
        return dynamic_cast<T*>(&component);
}

// A named node of a scene or of a template, carrying a Transform and any number of components.
class SceneObject final : public Object {
public:
    ~SceneObject() override;

    Transform& transform() const { return *transform_; }
    World* world() const { return world_; }
    SceneLifecycle* lifecycle() const { return lifecycle_; }
    // Scene objects live; template objects (loaded from content, never placed in a scene) get no lifecycle calls.
    bool IsInScene() const { return inScene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool HasTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31, else ArgumentError

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInTree() const;
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T&>(AddComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = As<T>(*c))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = As<T>(*c))
                found.push_back(t);
        return found;
    }
    // This object first, then its descendants depth-first in child order.
    template <class T>
    T* FindInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInTree())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->sceneObject().FindInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAllInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then its ancestors.
    template <class T>
    T* FindInParents() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->sceneObject().GetComponent<T>())
                return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    int IndexOf(const Component& component) const;

private:
    friend class World;
    SceneObject(World* world, SceneLifecycle* lifecycle, std::string name, bool inScene);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !IsActiveInTree())
            return;
        for (const auto& c : components_)
            if (auto* t = As<T>(*c))
                found.push_back(t);
        for (Transform* child : transform_->children())
            child->sceneObject().CollectInChildren(found, includeInactive);
    }

    World* world_;
    SceneLifecycle* lifecycle_;
    bool inScene_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// The object's names from its root down, "Game/UI/PlayButton": how content and checks name an object.
std::string PathOf(const SceneObject& object);

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner_->GetComponents<T>();
}
template <class T>
T* Component::FindInChildren(bool includeInactive) const {
    return owner_->FindInChildren<T>(includeInactive);
}
template <class T>
T* Component::FindInParents() const {
    return owner_->FindInParents<T>();
}

}  // namespace engine
