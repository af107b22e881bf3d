/*
 * Holds a box volume's size and turns it into the collision shape.
 */
#include "platform/engine/physics/BoxVolume.h"

#include "platform/engine/TypeRegistry.h"

namespace engine {

void BoxVolume::SetSize(Vector3 size) {
    CheckSize(size, "size");
    _size = size;
    ShapeChanged();
}

physics::Shape BoxVolume::LocalShape() const {
    // The shape takes half extents: the default size of 1 reaches 0.5 each way.
    return physics::Shape::Box(_size * 0.5f, center());
}

void BoxVolume::Register(engine::TypeRegistry& types) {
    types.Register<BoxVolume>("BoxVolume").Base<Volume>().Field("_size", &BoxVolume::_size);
}

}  // namespace engine
