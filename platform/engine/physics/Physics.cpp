/*
 * Passes ray casts on to the current engine's PhysicsSystem and resolves a hit to the transform it
 * belongs to.
 */
#include "platform/engine/physics/Physics.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/physics/MovingBody.h"
#include "platform/engine/physics/PhysicsSystem.h"

namespace engine {

Transform* RayHit::transform() const {
    Volume* hitVolume = collider.Get();
    if (!hitVolume)
        return nullptr;
    if (MovingBody* body = hitVolume->attachedMovingBody())
        return &body->transform();
    return &hitVolume->transform();
}

bool Physics::CastRay(const Ray& ray, RayHit& hit, float maxDistance, Layers layerMask) {
    // raysHitTriggers is read on each call, so a change to it applies from the next cast.
    return Engine::Current().GetSubsystem<PhysicsSystem>().CastRay(ray, hit, maxDistance, layerMask, raysHitTriggers);
}

}  // namespace engine
