/*
 * Gives a collider a ball for its geometry, built from the stored radius and the inherited center
 * each time LocalShape is called.
 */
#include "platform/engine/physics/SphereCollider.h"

#include "platform/engine/TypeRegistry.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    CheckSize(radius, "radius");
    _radius = radius;
    // After the store, so LocalShape already gives the new radius.
    ShapeChanged();
}

physics::Shape SphereCollider::LocalShape() const {
    return physics::Shape::Sphere(_radius, center());
}

void SphereCollider::Register() {
    TypeRegistry::Instance()
        .Register<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Field("_radius", &SphereCollider::_radius);
}

}  // namespace engine
