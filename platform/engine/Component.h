#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/engine/Frame.h"
#include "platform/engine/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Volume;
struct RoutineHandle;
class Routine;

// The callbacks the engine calls in bulk, every step or on every contact. A component type that does not override one
// is left out of that call altogether.
namespace callbacks {
inline constexpr std::uint8_t kFixedStep = 1 << 0;
inline constexpr std::uint8_t kFrame = 1 << 1;
inline constexpr std::uint8_t kVolumeEnter = 1 << 2;
inline constexpr std::uint8_t kVolumeLeave = 1 << 3;
inline constexpr std::uint8_t kContactEvent = 1 << 4;
inline constexpr std::uint8_t kAll = 0x1F;
inline constexpr std::uint8_t kContact = kVolumeEnter | kVolumeLeave | kContactEvent;
}  // namespace callbacks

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
    virtual void OnFirstFrame() {}
    virtual void OnFixedStep(const Frame& /*frame*/) {}
    virtual void OnFrame(const Frame& /*frame*/) {}
    virtual void OnDeactivate() {}
    virtual void OnDestroyed() {}
    virtual void OnVolumeEnter(Volume& /*other*/) {}
    virtual void OnVolumeLeave(Volume& /*other*/) {}
    virtual void OnContact(Volume& /*other*/) {}

    // A small number naming this component's C++ type, the same for every component of that type during the run.
    std::uint32_t TypeNumber() const {
        if (typeNumber_ == 0)
            LearnType();
        return typeNumber_;
    }
    // The bulk callbacks (callbacks::k...) this component's type overrides; all of them for a type not yet seen
    // through AddComponent<T> or TypeRegistry::Register<T> when this component was first asked.
    std::uint8_t Callbacks() const {
        if (typeNumber_ == 0)
            LearnType();
        return callbacks_;
    }

    static std::uint32_t NumberOf(const std::type_info& type);
    // Called for every type added through a template, before the first object of it exists.
    static void NoteCallbacks(const std::type_info& type, std::uint8_t overridden);
    // How many components that hear contacts (callbacks::kContact) have joined an object so far in the run.
    static std::uint64_t ContactListenersJoined() { return contactListenersJoined_; }

protected:
    Component() = default;

private:
    void LearnType() const;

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
    mutable std::uint32_t typeNumber_ = 0;  // 0 until first asked for
    mutable std::uint8_t callbacks_ = callbacks::kAll;
    std::size_t fixedSlot_ = SIZE_MAX;  // places in the world's OnFixedStep and OnFrame lists while enabled
    std::size_t frameSlot_ = SIZE_MAX;
    static inline std::uint64_t contactListenersJoined_ = 0;
};

namespace detail {

template <class C>
C* DeclaringClass(void (C::*)());
template <class C>
C* DeclaringClass(void (C::*)(Volume&));
template <class C>
C* DeclaringClass(void (C::*)(const Frame&));

// Whether T, or a class between Component and T, declares the callback; a name that cannot be told apart (an
// overload set, an override out of reach) counts as declared, since calling an empty callback is only slower.
#define KARVOLD_DECLARES_OWN(T, member)                                                         \
    [] {                                                                                        \
        if constexpr (requires { DeclaringClass(&T::member); })                                 \
            return !std::is_same_v<decltype(DeclaringClass(&T::member)), ::engine::Component*>; \
        else                                                                                    \
            return true;                                                                        \
    }()

template <class T>
constexpr std::uint8_t OverriddenCallbacks() {
    std::uint8_t mask = 0;
    if (KARVOLD_DECLARES_OWN(T, OnFixedStep))
        mask |= callbacks::kFixedStep;
    if (KARVOLD_DECLARES_OWN(T, OnFrame))
        mask |= callbacks::kFrame;
    if (KARVOLD_DECLARES_OWN(T, OnVolumeEnter))
        mask |= callbacks::kVolumeEnter;
    if (KARVOLD_DECLARES_OWN(T, OnVolumeLeave))
        mask |= callbacks::kVolumeLeave;
    if (KARVOLD_DECLARES_OWN(T, OnContact))
        mask |= callbacks::kContactEvent;
    return mask;
}

#undef KARVOLD_DECLARES_OWN

template <class T>
void NoteComponentType() {
    static const bool noted = [] {
        Component::NoteCallbacks(typeid(T), OverriddenCallbacks<T>());
        return true;
    }();
    (void)noted;
}

// Per target type, by component type number: 0 not yet known, 1 converts, -1 does not. Lookups walk the same few
// component types over and over, and a failed dynamic_cast walks the whole class hierarchy each time.
template <class T>
struct CastVerdicts {
    static inline std::vector<std::int8_t> table;
};

// The component as a T, exactly as dynamic_cast<T*> would give it.
template <class T>
T* ComponentAs(Component& component) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return &component;
    } else {
        std::vector<std::int8_t>& verdicts = CastVerdicts<T>::table;
        const std::uint32_t number = component.TypeNumber();
        if (number < verdicts.size() && verdicts[number] != 0) {
            if (verdicts[number] < 0)
                return nullptr;
            if constexpr (requires(Component * c) { static_cast<T*>(c); })
                return static_cast<T*>(&component);
            else
                return dynamic_cast<T*>(&component);
        }
        T* cast = dynamic_cast<T*>(&component);
        if (verdicts.size() <= number)
            verdicts.resize(number + 1, 0);
        verdicts[number] = cast ? 1 : -1;
        return cast;
    }
}

}  // namespace detail

}  // namespace engine
