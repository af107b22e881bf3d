/*
 * Builds each kind of shape from a default Shape, setting only the fields that kind uses; the rest
 * keep their defaults, so shapes from the same factory compare equal exactly when its arguments
 * do.
 */
#include "platform/engine/physics/Shape.h"

namespace engine::physics {

Shape Shape::Box(Vector3 halfExtents, Vector3 center) {
    Shape s;
    s.type = ShapeType::Box;
    s.center = center;
    s.halfExtents = halfExtents;
    return s;
}

Shape Shape::Sphere(float radius, Vector3 center) {
    Shape s;
    s.type = ShapeType::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

Shape Shape::Capsule(float radius, float height, Vector3 center) {
    Shape s;
    s.type = ShapeType::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    return s;
}

Shape Shape::Ground(float halfWidth, float halfDepth, Vector3 center) {
    Shape s;
    s.type = ShapeType::Ground;
    s.center = center;
    // Zero, since a Ground has no half height.
    s.halfExtents = {halfWidth, 0, halfDepth};
    return s;
}

}  // namespace engine::physics
