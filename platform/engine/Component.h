#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct RoutineHandle;
class Routine;

// Something that hangs on one GameObject. Plain components (such as Transform) get no lifecycle calls; behaviours do.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;

    // The lookups of GameObject, started from this component's object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The registered type name, or the C++ type's name when the type was never registered.
    std::string TypeName() const;

    // True for a behaviour that is enabled and whose object is active in the hierarchy of a loaded scene; a plain
    // component answers for its object alone.
    bool IsActiveAndEnabled() const;
    virtual bool IsEnabledSelf() const { return true; }

    // Lifecycle, called by the engine. See the engine's frame order for when each one runs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startPending_ = false;
    bool destroyPending_ = false;
    std::size_t updateSlot_ = SIZE_MAX;  // place in the world's update list while enabled
};

// A component with an enabled flag and timed routines.
class Behaviour : public Component {
public:
    bool IsEnabled() const { return enabled_; }
    bool IsEnabledSelf() const override { return enabled_; }
    void SetEnabled(bool enabled);

    // Runs the routine at once up to its first wait; it then belongs to this behaviour.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

private:
    friend class World;
    bool enabled_ = true;
};

}  // namespace engine
