/*
 * Enters the collider base, the four concrete colliders and Rigidbody into the type registry; each
 * class's own Register names its type and fields, so only the sequence is decided here.
 */
#include "platform/engine/physics/PhysicsTypes.h"

#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/GroundCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    // The base first: the colliders inherit its fields.
    Collider::Register();
    BoxCollider::Register();
    SphereCollider::Register();
    CapsuleCollider::Register();
    GroundCollider::Register();
    Rigidbody::Register();
}

}  // namespace engine
