#pragma once

#include "platform/engine/physics/Volume.h"

namespace engine {

// A ball around the center; the largest axis of the object's scale stretches its radius.
class SphereVolume : public Volume {
public:
    SphereVolume() = default;

    float radius() const { return _radius; }
    void SetRadius(float radius);

    static void Register(engine::TypeRegistry& types);

protected:
    physics::Shape LocalShape() const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
