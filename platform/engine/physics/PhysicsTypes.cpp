#include "platform/engine/physics/PhysicsTypes.h"

#include "platform/engine/physics/BoxVolume.h"
#include "platform/engine/physics/CapsuleVolume.h"
#include "platform/engine/physics/GroundVolume.h"
#include "platform/engine/physics/MovingBody.h"
#include "platform/engine/physics/SphereVolume.h"

namespace engine {

void RegisterPhysicsTypes() {
    // The base first: the colliders inherit its fields.
    Volume::Register();
    BoxVolume::Register();
    SphereVolume::Register();
    CapsuleVolume::Register();
    GroundVolume::Register();
    MovingBody::Register();
}

}  // namespace engine
