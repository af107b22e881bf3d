/*
 * Halves the full size into the extents the ground shape takes: the default 10 by 10 becomes 5 by
 * 5, measured from the center.
 */
#include "platform/engine/physics/GroundVolume.h"

#include "platform/engine/TypeRegistry.h"

namespace engine {

void GroundVolume::SetSize(Vector3 size) {
    CheckSize(size, "size");
    _size = size;
    ShapeChanged();
}

physics::Shape GroundVolume::LocalShape() const {
    return physics::Shape::Ground(_size.x * 0.5f, _size.z * 0.5f, center());
}

void GroundVolume::Register(engine::TypeRegistry& types) {
    types.Register<GroundVolume>("GroundVolume").Base<Volume>().Field("_size", &GroundVolume::_size);
}

}  // namespace engine
