#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/view/Input.h"
#include "platform/engine/view/InputScript.h"
#include "platform/engine/view/KeyCode.h"

namespace engine {

// Makes each frame's touches and key states at the start of the frame. Touches come from one of two sources:
// - the window, which reports the mouse with SetPointer (the held button is one finger) and the fingers of a touch
//   screen with SetWindowTouch, several at once;
// - an input script, replayed by game time: each event is its own finger.
// While a script runs, the window's touches are ignored; its keys are not (a script has none).
class InputSystem : public Subsystem {
public:
    // Screen pixels with the origin at the bottom-left corner (a window whose y runs down passes height - y).
    // A press and release between two frames still makes a touch: it begins in the next frame, ends in the one after.
    // The mouse alone is finger 0; beside touch-screen fingers it takes the lowest free number, as they do.
    void SetPointer(Vector2 position, bool held);
    // One finger of a touch screen, named by the window's own number for it (any value; the mouse's is apart).
    // Same frame rules as the mouse.
    void SetWindowTouch(std::int64_t windowFinger, Vector2 position, bool down);

    // Keys from the window. A key pressed and released between two frames is down, and held, for one frame.
    void SetKey(KeyCode key, bool held);
    // Held at the start of this frame (or pressed since the last one). KeyCode::None and Count are never held.
    bool keyHeld(KeyCode key) const;
    // Pressed since the last frame began.
    bool keyDown(KeyCode key) const;
    // Released since the last frame began; a key pressed and released between two frames is down and up in one.
    bool keyUp(KeyCode key) const;

    // Script time 0 is the game time of this call. Touches in progress end without an Up stage.
    void RunScript(InputScript script);
    void StopScript();
    bool scriptRunning() const { return script_.has_value(); }
    // A script runs and each of its fingers has lifted (Ended included); a headless run can stop then.
    bool scriptFinished() const;

    const std::vector<Touch>& touches() const { return touches_; }
    Vector3 pointerPosition() const { return {pointer_.x, pointer_.y, 0}; }

    void BeginFrame(Frame& frame) override;

private:
    enum class FingerState { Waiting, Down, EndsNextFrame, Done };
    struct Finger {
        FingerState state = FingerState::Waiting;
        int id = -1;
        Vector2 last;
    };

    // A finger the window reported: the mouse's button or a touch-screen finger.
    struct WindowFinger {
        std::optional<std::int64_t> windowId;  // none: the mouse
        Vector2 position;
        bool held = false;
        bool pressedSinceFrame = false;
        bool down = false;  // its touch is in progress
        int id = -1;
        Vector2 last{};
    };
    struct KeyState {
        bool held = false;
        bool pressedSinceFrame = false;
        bool heldThisFrame = false;
        bool downThisFrame = false;
        bool releasedSinceFrame = false;
        bool upThisFrame = false;
    };

    void ReportWindowFinger(std::optional<std::int64_t> windowId, Vector2 position, bool held);
    void WindowFrame();
    void ScriptFrame(double t);
    void KeyFrame();

    std::vector<Touch> touches_;
    Vector2 pointer_;
    // In the order they were first reported, which is the order their touches begin.
    std::vector<WindowFinger> windowFingers_;
    std::array<KeyState, static_cast<std::size_t>(KeyCode::Count)> keys_{};
    // The script's fingers, one per event, and the events whose fingers are down in the order they began.
    std::optional<InputScript> script_;
    double scriptStart_ = 0;
    std::vector<Finger> fingers_;
    std::vector<std::size_t> down_;
};

}  // namespace engine
