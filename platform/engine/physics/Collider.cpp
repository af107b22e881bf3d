/*
 * Ties a component's enabled state to its place in the physics system. Setters store the new value
 * first and then notify system_, which is null while the collider is out of the world, so changes
 * made there only update the fields.
 */
#include "platform/engine/physics/Collider.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/physics/PhysicsSystem.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Normally gone at OnDisable already; this covers a collider freed without one.
    if (system_)
        system_->Remove(*this);
}

void Collider::OnEnable() {
    Engine::Current().GetSubsystem<PhysicsSystem>().Add(*this);
}

void Collider::OnDisable() {
    // Leaves through the system it joined, as Engine::Current() need not be the same engine by
    // now.
    if (system_)
        system_->Remove(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    // Setting the same value must not re-enter the world, which would raise fresh enter events.
    if (_isTrigger == isTrigger)
        return;
    _isTrigger = isTrigger;
    if (system_)
        system_->Readd(*this);
}

void Collider::SetCenter(Vector3 center) {
    if (!(std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z)))
        throw ArgumentError("A collider's center must be finite.", "center");
    _center = center;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

void Collider::ShapeChanged() {
    if (system_)
        system_->Reshape(*this);
}

// Zero passes; NaN and infinity throw. Setters call this before storing, so a rejected size leaves
// the old one in place.
void Collider::CheckSize(float value, const char* field) {
    if (!(std::isfinite(value) && value >= 0))
        throw ArgumentError(std::string("A collider's ") + field + " must be finite and not negative.", field);
}

void Collider::CheckSize(Vector3 value, const char* field) {
    CheckSize(value.x, field);
    CheckSize(value.y, field);
    CheckSize(value.z, field);
}

void Collider::Register() {
    TypeRegistry::Instance()
        .Register<Collider>("Collider")
        .Field("_isTrigger", &Collider::_isTrigger)
        .Field("_center", &Collider::_center);
}

}  // namespace engine
