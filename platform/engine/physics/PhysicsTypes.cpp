/*
 * Fills the given registry by calling each physics component's own Register, so a component's
 * fields are declared in its own class and only the call and its place in the order belong here.
 */
#include "platform/engine/physics/PhysicsTypes.h"

#include "platform/engine/physics/BoxVolume.h"
#include "platform/engine/physics/CapsuleVolume.h"
#include "platform/engine/physics/GroundVolume.h"
#include "platform/engine/physics/MovingBody.h"
#include "platform/engine/physics/SphereVolume.h"

namespace engine {

void RegisterPhysicsTypes(engine::TypeRegistry& types) {
    // The base first: the colliders inherit its fields.
    Volume::Register(types);
    BoxVolume::Register(types);
    SphereVolume::Register(types);
    CapsuleVolume::Register(types);
    GroundVolume::Register(types);
    MovingBody::Register(types);
}

}  // namespace engine
