#pragma once

#include "platform/engine/physics/Volume.h"

namespace engine {

// A box of `size` around the center, stretched by the object's scale on each axis.
class BoxVolume : public Volume {
public:
    BoxVolume() = default;

    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);

    static void Register(engine::TypeRegistry& types);

protected:
    physics::Shape LocalShape() const override;

private:
    Vector3 _size{1, 1, 1};
};

}  // namespace engine
