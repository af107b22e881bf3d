#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/view/KeyCode.h"

namespace engine {

// Began in the frame the finger lands, Ended in the frame after its last; Moved or Stationary between.
enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    // Stays the finger's for the whole touch; a lifted finger's number is free again from the frame after its end.
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin at the bottom-left corner (see Camera)
    TouchPhase phase = TouchPhase::Began;
};

// The touches of this frame as game code reads them, from the current engine's InputSystem (made on first use).
// They are fixed at the start of the frame: every fixed step and Update of one frame sees the same touches. A
// touch is still counted in the frame it ends.
class Input {
public:
    static int touchCount();
    // In the order the touches began. Throws IndexOutOfRangeError outside 0 .. touchCount() - 1.
    static Touch GetTouch(int index);
    // The pointer in screen pixels, z = 0: the mouse in a window; in a scripted run the first touch, or where the
    // last touch was.
    static Vector3 mousePosition();
    // Held in this frame: at its start, or pressed and released since the last one.
    static bool GetKey(KeyCode key);
    // Went down since the last frame: true in one frame per press.
    static bool GetKeyDown(KeyCode key);
    // Went up since the last frame: true in one frame per release.
    static bool GetKeyUp(KeyCode key);
};

}  // namespace engine
