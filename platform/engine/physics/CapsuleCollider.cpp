/*
 * Checks and stores a capsule's two sizes, refreshing the shape after each change.
 */
#include "platform/engine/physics/CapsuleCollider.h"

#include "platform/engine/TypeRegistry.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    CheckSize(radius, "radius");
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    // Height is not compared with the radius: at scale 1, radius 0.5 and height 0.6 give a
    // cylinder of max(0, 0.6 - 1) = 0, a ball.
    CheckSize(height, "height");
    _height = height;
    ShapeChanged();
}

physics::Shape CapsuleCollider::LocalShape() const {
    return physics::Shape::Capsule(_radius, _height, center());
}

void CapsuleCollider::Register() {
    TypeRegistry::Instance()
        .Register<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("_radius", &CapsuleCollider::_radius)
        .Field("_height", &CapsuleCollider::_height);
}

}  // namespace engine
