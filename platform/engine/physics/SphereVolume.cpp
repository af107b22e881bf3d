/*
 * Gives a collider the geometry of a ball: the setter stores a checked radius, then the base class
 * passes the new shape to the collision world.
 */
#include "platform/engine/physics/SphereVolume.h"

#include "platform/engine/TypeRegistry.h"

namespace engine {

void SphereVolume::SetRadius(float radius) {
    CheckSize(radius, "radius");
    _radius = radius;
    ShapeChanged();
}

physics::Shape SphereVolume::LocalShape() const {
    return physics::Shape::Sphere(_radius, center());
}

void SphereVolume::Register(engine::TypeRegistry& types) {
    types.Register<SphereVolume>("SphereVolume").Base<Volume>().Field("_radius", &SphereVolume::_radius);
}

}  // namespace engine
