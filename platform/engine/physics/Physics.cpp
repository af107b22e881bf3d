/*
 * Passes ray casts to the current engine's PhysicsSystem along with the global trigger setting,
 * and resolves a hit to a transform.
 */
#include "platform/engine/physics/Physics.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/PhysicsSystem.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

Transform* RaycastHit::transform() const {
    Collider* hitCollider = collider.Get();
    if (!hitCollider)
        return nullptr;
    // Colliders that share a Rigidbody all give its transform, so a hit on any part of a compound
    // leads to the same object.
    if (Rigidbody* body = hitCollider->attachedRigidbody())
        return &body->transform();
    return &hitCollider->transform();
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask) {
    return Engine::Current().GetSubsystem<PhysicsSystem>().Raycast(ray, hit, maxDistance, layerMask,
                                                                   queriesHitTriggers);
}

}  // namespace engine
