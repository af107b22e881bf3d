/*
 * Keeps a ground's full size and builds from it the flat shape that the collision world works
 * with.
 */
#include "platform/engine/physics/GroundCollider.h"

#include "platform/engine/TypeRegistry.h"

namespace engine {

void GroundCollider::SetSize(Vector3 size) {
    CheckSize(size, "size");
    _size = size;
    ShapeChanged();
}

physics::Shape GroundCollider::LocalShape() const {
    // Half extents: the default 10 by 10 reaches 5 each way from the center.
    return physics::Shape::Ground(_size.x * 0.5f, _size.z * 0.5f, center());
}

void GroundCollider::Register() {
    TypeRegistry::Instance()
        .Register<GroundCollider>("GroundCollider")
        .Base<Collider>()
        .Field("_size", &GroundCollider::_size);
}

}  // namespace engine
