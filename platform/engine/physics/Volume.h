#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Shape.h"

namespace engine {

class PhysicsSystem;
class MovingBody;
class Transform;

// A shape of its object in the current engine's collision world. It is in the world exactly while it is enabled
// and its object is active in the scene; leaving, by deactivation or destruction, raises no exit event on either
// side. At every fixed step it takes its object's world position, rotation, scale and layer. A collider with a
// MovingBody on its object or a parent moves; the others are scenery.
class Volume : public Component {
public:
    ~Volume() override;

    bool isTrigger() const { return _isTrigger; }
    // A collider that changes kind in the world re-enters it: it gets fresh enter events for what it touches.
    void SetIsTrigger(bool isTrigger);
    // The shape's offset from the object's origin, in the object's space.
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);

    // The first MovingBody on this object or its parents, or null.
    MovingBody* attachedMovingBody() const;
    bool IsInWorld() const { return system_ != nullptr; }
    // The point of this collider nearest to `point`, where the world last placed it (as it entered, then at every
    // fixed step); the point itself when it lies inside. Nothing while the collider is not in the world.
    std::optional<Vector3> ClosestPoint(Vector3 point) const;

    void OnActivate() final;
    void OnDeactivate() final;

    static void Register(engine::TypeRegistry& types);

protected:
    Volume() = default;

    // The geometry in the object's space, before the object's scale.
    virtual physics::Shape LocalShape() const = 0;
    // Called by the setters of derived colliders: a collider in the world takes its new geometry at once.
    void ShapeChanged();
    // Sizes are finite and not negative; throws ArgumentError naming the field otherwise.
    static void CheckSize(float value, const char* field);
    static void CheckSize(Vector3 value, const char* field);

private:
    friend class PhysicsSystem;

    bool _isTrigger = false;
    Vector3 _center;

    // Kept by the physics system while the collider is in its world.
    PhysicsSystem* system_ = nullptr;
    physics::BodyId body_ = physics::BodyId::None;
    std::size_t slot_ = 0;
    int layer_ = 0;
    bool moving_ = false;
    // What the moving flag was judged on; either changing means looking for the MovingBody again.
    std::uint64_t movingBodyChanges_ = 0;
    const Transform* parent_ = nullptr;
    Ref<MovingBody> movingBody_;
    // Transform::ChangeCount() when the world last took this collider's placement.
    std::uint64_t placedAt_ = 0;
    // Whether a component hears its contacts, and Component::ContactListenersJoined() when that was judged: an unheard
    // collider is judged again only once a listener joined some object.
    bool heard_ = true;
    std::uint64_t heardJudgedAt_ = 0;
};

}  // namespace engine
