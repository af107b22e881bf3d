#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/physics/CollisionWorld.h"
#include "platform/engine/physics/Physics.h"

namespace engine {

class Volume;
class SceneObject;
class MovingBody;

// The engine's physics: owns the collision world that the scene's colliders stand in, one per engine
// (Engine::GetSubsystem<PhysicsSystem>()).
//
// At each fixed step, after OnFixedStep, every collider takes its object's placement and layer, the world finds what
// started or stopped touching, and the events go to every component of both objects, each told the other's
// collider: OnVolumeEnter, OnVolumeLeave, OnContact. A collider on a child of a MovingBody's object also tells
// that object's components, after its own, so a moving compound hears its parts' contacts; every component hears each
// event once. Events come in the order colliders entered the world, the first side before the second. A handler's
// error is logged and delivery goes on. Once a handler has taken either collider of an event out of the world
// (deactivated or destroyed it), the rest of that event is dropped. Volumes under the same MovingBody never raise
// events against each other.
class PhysicsSystem final : public Subsystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    void Join(Frame& frame) override { frame.physics = this; }

    void PhysicsStep(float dt) override;

    // See Physics::CastRay; the trigger rule is given here instead of read from Physics::raysHitTriggers.
    bool CastRay(const Ray& ray, RayHit& hit, float maxDistance, Layers layerMask, bool hitTriggers) const;

    std::size_t colliderCount() const { return colliders_.size(); }
    const physics::CollisionWorld& collisionWorld() const { return world_; }

private:
    friend class Volume;
    friend class MovingBody;
    struct Call {
        void (Component::*handler)(Volume&) = nullptr;
        const char* name = nullptr;
        std::uint8_t phase = 0;  // the phases:: bit of the handler
    };

    // Called by a MovingBody as it arrives: the colliders in the world under its object move from now on.
    static void MovingBodyArrived(SceneObject& object);

    // Called by colliders as they enter and leave the world and change kind or geometry.
    void Add(Volume& collider);
    void Remove(Volume& collider);
    void Readd(Volume& collider);
    void Reshape(Volume& collider);

    physics::BodyDesc Describe(const Volume& collider) const;
    void Judge(Volume& collider) const;
    // The objects whose components hear what the collider touches: its own, then its MovingBody's when that is
    // another one (else null).
    static std::array<const SceneObject*, 2> HearingObjects(const Volume& collider);
    // Whether a component of those objects hears contact events.
    static bool Heard(const Volume& collider);
    // Judges again; a collider whose motion changed re-enters the world, and true is returned.
    bool Rejudge(Volume& collider);
    void Place(Volume& collider, physics::BodyId body);
    void Sync(Volume& collider);
    void Deliver(const physics::ContactEvent& event);
    void DeliverTo(physics::BodyId receiver, physics::BodyId other, const Call& call);
    Volume* Find(physics::BodyId body) const;

    physics::CollisionWorld world_;
    std::vector<Volume*> colliders_;  // in the world; each knows its slot
    std::vector<Volume*> byBody_;     // indexed by body id - 1; null once that body has left
    std::vector<Ref<Component>> listeners_;
};

}  // namespace engine
