#pragma once

#include "platform/engine/Math.h"

namespace engine {

// Down in the frame the finger lands, Up in the frame after its last; Moved or Held between.
enum class TouchStage { Down, Moved, Held, Up };

struct Touch {
    // Stays the finger's for the whole touch; a lifted finger's number is free again from the frame after its end.
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin at the bottom-left corner (see Camera)
    TouchStage stage = TouchStage::Down;
};

}  // namespace engine
