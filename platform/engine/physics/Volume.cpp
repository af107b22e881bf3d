/*
 * Ties a collider to the physics system: activation adds it, deactivation or destruction removes
 * it, and a non-null system_ marks the time in between. The setters store their value first and
 * then tell that system, if there is one, so a collider outside the world just keeps the new
 * value.
 */
#include "platform/engine/physics/Volume.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/physics/MovingBody.h"
#include "platform/engine/physics/PhysicsSystem.h"

namespace engine {

Volume::~Volume() {
    // Normally gone at OnDeactivate already; this covers a collider freed without one.
    if (system_)
        system_->Remove(*this);
}

void Volume::OnActivate() {
    sceneObject().world()->engine().GetSubsystem<PhysicsSystem>().Add(*this);
}

void Volume::OnDeactivate() {
    if (system_)
        system_->Remove(*this);
}

void Volume::SetIsTrigger(bool isTrigger) {
    // Setting the same kind again must not re-enter the world, as that would raise fresh enter
    // events for touches already going on.
    if (_isTrigger == isTrigger)
        return;
    _isTrigger = isTrigger;
    if (system_)
        system_->Readd(*this);
}

void Volume::SetCenter(Vector3 center) {
    // Checked before the store, so a throw leaves the old center in place.
    if (!(std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z)))
        throw ArgumentError("A collider's center must be finite.", "center");
    _center = center;
    ShapeChanged();
}

std::optional<Vector3> Volume::ClosestPoint(Vector3 point) const {
    if (!system_)
        return std::nullopt;
    return system_->collisionWorld().ClosestPoint(body_, point);
}

MovingBody* Volume::attachedMovingBody() const {
    return FindInParents<MovingBody>();
}

void Volume::ShapeChanged() {
    if (system_)
        system_->Reshape(*this);
}

void Volume::CheckSize(float value, const char* field) {
    // Zero passes; -0.5, infinity and NaN throw.
    if (!(std::isfinite(value) && value >= 0))
        throw ArgumentError(std::string("A collider's ") + field + " must be finite and not negative.", field);
}

void Volume::CheckSize(Vector3 value, const char* field) {
    CheckSize(value.x, field);
    CheckSize(value.y, field);
    CheckSize(value.z, field);
}

void Volume::Register(engine::TypeRegistry& types) {
    types.Register<Volume>("Volume").Field("_isTrigger", &Volume::_isTrigger).Field("_center", &Volume::_center);
}

}  // namespace engine
