#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// A flat picture in the world, tinted by its colour; the alpha fades it. It lies in its object's x-z plane (flat on
// the ground for an upright object), its size across x and z, scaled with the object.
class WorldSprite : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }

    static void Register(engine::TypeRegistry& types);

private:
    Color _color;  // opaque white: the picture as drawn
    Vector2 _size{1, 1};
};

}  // namespace engine
