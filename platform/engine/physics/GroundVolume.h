#pragma once

#include "platform/engine/physics/Volume.h"

namespace engine {

// A flat rectangle of ground through the center, `size.x` wide along X and `size.z` deep along Z (`size.y` is not
// used). Rays and bodies meet its top face; it is solid for a metre below. A ground is always scenery, even under a
// MovingBody.
class GroundVolume : public Volume {
public:
    GroundVolume() = default;

    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);

    static void Register(engine::TypeRegistry& types);

protected:
    physics::Shape LocalShape() const override;

private:
    Vector3 _size{10, 0, 10};
};

}  // namespace engine
