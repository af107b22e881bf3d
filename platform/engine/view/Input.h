#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Touch.h"
#include "platform/engine/view/KeyCode.h"

namespace engine {

// The touches of this frame as game code reads them, from the current engine's InputSystem (made on first use).
// They are fixed at the start of the frame: every fixed step and OnFrame of one frame sees the same touches. A
// touch is still counted in the frame it ends.
class Input {
public:
    // This frame's touches, in the order they began.
    static const std::vector<Touch>& Touches();
    // The pointer in screen pixels, z = 0: the mouse in a window; in a scripted run the first touch, or where the
    // last touch was.
    static Vector3 pointerPosition();
    // Held in this frame: at its start, or pressed and released since the last one.
    static bool IsKeyHeld(KeyCode key);
    // Went down since the last frame: true in one frame per press.
    static bool WasKeyPressed(KeyCode key);
    // Went up since the last frame: true in one frame per release.
    static bool WasKeyReleased(KeyCode key);
};

}  // namespace engine
