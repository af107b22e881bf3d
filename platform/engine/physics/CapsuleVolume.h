#pragma once

#include "platform/engine/physics/Volume.h"

namespace engine {

// A capsule standing along the object's Y axis, as a unit does: `height` is the full height, both caps included; a
// height below twice the radius gives a ball. The larger of the X and Z scale stretches the radius, the Y scale the
// height.
class CapsuleVolume : public Volume {
public:
    CapsuleVolume() = default;

    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);

    static void Register(engine::TypeRegistry& types);

protected:
    physics::Shape LocalShape() const override;

private:
    float _radius = 0.5f;
    float _height = 2;
};

}  // namespace engine
