#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneLifecycle.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"

namespace engine {

struct Frame;
class Engine;

// Maps every object of a cloned tree to its copy, so references inside the tree can be pointed into the copy.
using CloneMap = std::unordered_map<const Object*, Object*>;

// The loaded scene and the content templates: owns every SceneObject, runs the lifecycle and the deferred
// destruction.
class World final : public SceneLifecycle {
public:
    explicit World(const TypeRegistry& types);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new, active scene object (under `parent` when given, keeping local placement at zero).
    SceneObject& CreateSceneObject(std::string name, Transform* parent = nullptr);
    // A new template object: content that is cloned but never lives in the scene itself.
    SceneObject& CreateTemplateObject(std::string name, Transform* parent = nullptr);

    // Copies the whole tree with its components and field values into the scene; the copy is named after the
    // original with "(Clone)" appended. References inside the tree point into the copy; others stay.
    SceneObject& Clone(const SceneObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
    SceneObject& Clone(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    // Clones the component's object and returns the clone's matching component.
    template <class T>
    T& Clone(const T& component, Transform* parent = nullptr, bool worldPositionStays = false) {
        const SceneObject& source = component.sceneObject();
        SceneObject& copy = Clone(source, parent, worldPositionStays);
        return static_cast<T&>(*copy.components()[static_cast<std::size_t>(source.IndexOf(component))]);
    }

    // Destroys a SceneObject (with its children) or a component at the end of the frame.
    void Destroy(Object* object);
    // Destroys at once; for the engine's own teardown and for content that failed to load.
    void DestroyNow(SceneObject& object);
    // Marks every scene object for destruction (the scene is replaced at the end of the frame).
    void ClearScene();

    std::vector<SceneObject*> RootObjects() const;
    std::vector<SceneObject*> TemplateRoots() const;

    // The first component of the type on an object active in the scene, walking roots and children in order.
    template <class T>
    T* FindFirst() const {
        for (SceneObject* root : RootObjects())
            if (T* found = root->FindInChildren<T>(false))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> all;
        for (SceneObject* root : RootObjects()) {
            auto part = root->FindAllInChildren<T>(false);
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }

    // The frame phases, run by the Engine in its order.
    void RunFirstFrames(const Frame& frame);
    void RunFixedSteps(const Frame& frame);
    void RunFrames(const Frame& frame);
    void RunRoutines() { routines_.ResumeDue(gameTime_); }
    void RunEndOfFrameRoutines() { routines_.ResumeEndOfFrame(); }
    void FlushDestroyed();

    RoutineScheduler& routines() { return routines_; }
    // Game time as the routines see it; set by the Engine at every frame.
    double GameTime() const { return gameTime_; }
    // The frame running now, or the last one: for components that need its worlds or its screen outside a phase.
    const Frame& frame() const { return *frame_; }
    // The engine that runs this world, for components that need one of its subsystems; InvalidOperationError for a
    // world that no engine runs.
    Engine& engine() const;
    void RunBy(Engine& engine, const Frame& frame) {
        engine_ = &engine;
        frame_ = &frame;
    }
    void SetGameTime(double t) { gameTime_ = t; }

    // What objects and components tell the scene.
    void TreeActivated(SceneObject& object) override;
    void TreeDeactivated(SceneObject& object) override;
    void ComponentAdded(Component& component) override;
    void EnabledChanged(Component& component) override;
    RoutineHandle StartRoutine(Component& owner, Routine routine) override;
    void StopRoutine(RoutineHandle handle) override { routines_.Stop(handle); }
    void StopAllRoutines(const Component& owner) override { routines_.StopAll(owner); }
    const TypeRegistry& types() const override { return types_; }
    // What the scene's objects work with: what the host handed over, else the process's (Services.h).
    Services& services() { return services_; }
    const Services& services() const { return services_; }

    std::size_t ObjectCount() const { return objects_.size(); }

private:
    template <auto Callback>
    static void RunPhase(const std::vector<Component*>& list, const char* name, const Frame& frame);
    SceneObject& Create(std::string name, Transform* parent, bool inScene);
    SceneObject& CloneTree(const SceneObject& source, Transform* parent, CloneMap& map);
    void CopyFields(const SceneObject& source, const CloneMap& map);
    void Enable(Component& component);
    void Disable(Component& component);
    void ActivateTree(SceneObject& object);
    void DeactivateTree(SceneObject& object);
    void DestroyTree(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void Release(SceneObject& object);

    std::vector<std::unique_ptr<SceneObject>> objects_;
    // The enabled components whose type has the callback, in enabling order; holes are null.
    std::vector<Component*> fixedList_;
    std::vector<Component*> frameList_;
    bool listsHaveHoles_ = false;
    std::vector<Component*> pendingFirstFrames_;
    std::vector<Ref<Object>> pendingDestroy_;
    RoutineScheduler routines_;
    const TypeRegistry& types_;
    Services services_;
    double gameTime_ = 0;
    Engine* engine_ = nullptr;
    const Frame* frame_;  // the engine's, which outlives its world
};

}  // namespace engine
