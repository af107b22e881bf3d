#pragma once

#include "platform/engine/physics/Collider.h"

namespace engine {

// A box of `size` around the center, stretched by the object's scale on each axis.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;

    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);

    static void Register();

protected:
    physics::Shape LocalShape() const override;

private:
    Vector3 _size{1, 1, 1};
};

}  // namespace engine
