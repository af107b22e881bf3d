/*
 * Holds a capsule volume's radius and full height, each checked before it is stored, and builds
 * the collision shape from both.
 */
#include "platform/engine/physics/CapsuleVolume.h"

#include "platform/engine/TypeRegistry.h"

namespace engine {

void CapsuleVolume::SetRadius(float radius) {
    CheckSize(radius, "radius");
    _radius = radius;
    ShapeChanged();
}

void CapsuleVolume::SetHeight(float height) {
    CheckSize(height, "height");
    _height = height;
    ShapeChanged();
}

physics::Shape CapsuleVolume::LocalShape() const {
    // Height still includes both caps here; at unit scale the defaults leave 2 - 2 * 0.5 = 1
    // between the cap centres.
    return physics::Shape::Capsule(_radius, _height, center());
}

void CapsuleVolume::Register(engine::TypeRegistry& types) {
    types.Register<CapsuleVolume>("CapsuleVolume")
        .Base<Volume>()
        .Field("_radius", &CapsuleVolume::_radius)
        .Field("_height", &CapsuleVolume::_height);
}

}  // namespace engine
