#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// A flat picture in the world, tinted by its colour; the alpha fades it.
class SpriteRenderer : public Behaviour {
public:
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }

    static void Register();

private:
    Color _color;  // opaque white: the picture as drawn
};

}  // namespace engine
