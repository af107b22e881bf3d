/*
 * Checks and stores a box's full size, then has the base class refresh the shape.
 */
#include "platform/engine/physics/BoxCollider.h"

#include "platform/engine/TypeRegistry.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
    CheckSize(size, "size");
    _size = size;
    ShapeChanged();
}

physics::Shape BoxCollider::LocalShape() const {
    // The shape is built from half extents, so a size of 2 reaches 1 each way from the center.
    return physics::Shape::Box(_size * 0.5f, center());
}

void BoxCollider::Register() {
    TypeRegistry::Instance().Register<BoxCollider>("BoxCollider").Base<Collider>().Field("_size", &BoxCollider::_size);
}

}  // namespace engine
