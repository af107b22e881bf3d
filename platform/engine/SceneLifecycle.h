#pragma once

#include "platform/engine/Routine.h"

namespace engine {

class Component;
class SceneObject;
class TypeRegistry;

// What the scene does when its objects change: activation of a tree, a component joining or being switched, the
// timed routines a component starts. The world implements it; objects and components call it, so that they never
// depend on the world itself.
class SceneLifecycle {
public:
    virtual void TreeActivated(SceneObject& object) = 0;
    virtual void TreeDeactivated(SceneObject& object) = 0;
    virtual void ComponentAdded(Component& component) = 0;
    virtual void EnabledChanged(Component& component) = 0;
    // Runs the routine at once up to its first wait, at the scene's game time.
    virtual RoutineHandle StartRoutine(Component& owner, Routine routine) = 0;
    virtual void StopRoutine(RoutineHandle handle) = 0;
    virtual void StopAllRoutines(const Component& owner) = 0;
    // The types the scene's content and clones are made of.
    virtual const TypeRegistry& types() const = 0;

protected:
    ~SceneLifecycle() = default;
};

}  // namespace engine
