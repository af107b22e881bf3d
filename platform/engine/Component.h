#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Frame.h"
#include "platform/engine/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Volume;
struct RoutineHandle;
class Routine;

// The calls the engine makes in bulk, every step or on every contact. A component takes part only in those its type
// names with TakePart in its constructor: the frame loop keeps one list per phase of the components enabled and
// active that take part in it, and physics watches contacts only for objects with a component that hears them.
namespace phases {
inline constexpr std::uint8_t kFixedStep = 1 << 0;  // OnFixedStep
inline constexpr std::uint8_t kFrame = 1 << 1;      // OnFrame
inline constexpr std::uint8_t kVolumeEnter = 1 << 2;
inline constexpr std::uint8_t kVolumeLeave = 1 << 3;
inline constexpr std::uint8_t kContact = 1 << 4;
inline constexpr std::uint8_t kContacts = kVolumeEnter | kVolumeLeave | kContact;  // any of the three
}  // namespace phases

// Something that hangs on one SceneObject, can be switched on and off, and owns the timed routines it starts.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }
    const std::string& name() const override;
    void SetName(std::string name) override;

    // The lookups of SceneObject, started from this component's object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* FindInChildren(bool includeInactive = false) const;
    template <class T>
    T* FindInParents() const;

    // The registered type name, or the C++ type's name when the type was never registered.
    std::string TypeName() const;

    // True for a component that is enabled and whose object is active in the tree of a loaded scene.
    bool IsActiveAndEnabled() const;
    // A switched-off component is created but neither activated nor called each frame until it is switched on.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Runs the routine at once up to its first wait; it then belongs to this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle, called by the engine. See the engine's frame order for when each one runs.
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnFirstFrame(const Frame& /*frame*/) {}
    virtual void OnFixedStep(const Frame& /*frame*/) {}
    virtual void OnFrame(const Frame& /*frame*/) {}
    virtual void OnDeactivate() {}
    virtual void OnDestroyed() {}
    virtual void OnVolumeEnter(Volume& /*other*/) {}
    virtual void OnVolumeLeave(Volume& /*other*/) {}
    virtual void OnContact(Volume& /*other*/) {}

    // The phases (phases::k...) this component takes part in.
    std::uint8_t Phases() const { return phases_; }
    // How many components that hear contacts (phases::kContacts) have joined an object so far in the run.
    static std::uint64_t ContactListenersJoined() { return contactListenersJoined_; }

protected:
    Component() = default;
    // For constructors: the phases this type takes part in, besides those its bases named.
    void TakePart(std::uint8_t phases) { phases_ |= phases; }

private:
    friend class SceneObject;
    friend class World;
    // Both set together as the component joins its object; the Transform is the object's for its whole life.
    void AttachTo(SceneObject& owner);
    SceneObject* owner_ = nullptr;
    Transform* transform_ = nullptr;
    bool created_ = false;
    bool activated_ = false;  // OnActivate ran and OnDeactivate has not yet
    bool firstFrameDone_ = false;
    bool firstFramePending_ = false;
    bool destroyPending_ = false;
    bool enabled_ = true;
    std::uint8_t phases_ = 0;
    std::size_t fixedSlot_ = SIZE_MAX;  // places in the world's OnFixedStep and OnFrame lists while enabled
    std::size_t frameSlot_ = SIZE_MAX;
    static inline std::uint64_t contactListenersJoined_ = 0;
};

}  // namespace engine
