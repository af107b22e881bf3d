#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/view/Input.h"
#include "platform/engine/view/InputScript.h"

namespace engine {

// Makes each frame's touches at the start of the frame, from one of two sources:
// - the window, which reports the mouse with SetPointer: the held button is one finger (fingerId 0);
// - an input script, replayed by game time: each event is its own finger.
// While a script runs, the window's reports are ignored.
class InputSystem : public Subsystem {
public:
    // Screen pixels with the origin at the bottom-left corner (a window whose y runs down passes height - y).
    // A press and release between two frames still makes a touch: it begins in the next frame, ends in the one after.
    void SetPointer(Vector2 position, bool held);

    // Script time 0 is the game time of this call. Touches in progress end without an Ended phase.
    void RunScript(InputScript script);
    void StopScript();
    bool scriptRunning() const { return script_.has_value(); }
    // A script runs and each of its fingers has lifted (Ended included); a headless run can stop then.
    bool scriptFinished() const;

    const std::vector<Touch>& touches() const { return touches_; }
    Vector3 mousePosition() const { return {pointer_.x, pointer_.y, 0}; }

    void BeginFrame() override;

private:
    enum class FingerState { Waiting, Down, EndsNextFrame, Done };
    struct Finger {
        FingerState state = FingerState::Waiting;
        int id = -1;
        Vector2 last;
    };

    void WindowFrame();
    void ScriptFrame(double t);
    int FreeFingerId(const std::vector<int>& taken) const;

    std::vector<Touch> touches_;
    Vector2 pointer_;
    // The window's mouse.
    bool held_ = false;
    bool pressedSinceFrame_ = false;
    bool windowFingerDown_ = false;
    // The script's fingers, one per event, and the events whose fingers are down in the order they began.
    std::optional<InputScript> script_;
    double scriptStart_ = 0;
    std::vector<Finger> fingers_;
    std::vector<std::size_t> down_;
};

}  // namespace engine
