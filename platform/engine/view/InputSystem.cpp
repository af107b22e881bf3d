/*
 * Turns window reports or a script into the touches and key states of one frame. The window's
 * calls record what happened since the last frame, and BeginFrame turns those records into what
 * the readers return; only the mouse position shows at once. Keys are handled with or without a
 * script, while touches come from ScriptFrame if one is set and from WindowFrame otherwise. Both
 * take finger numbers from a FingerNumbers built afresh for the frame.
 */
#include "platform/engine/view/InputSystem.h"

#include <algorithm>

#include "platform/engine/Clock.h"

namespace engine {

namespace {

// The same allowance the engine gives its fixed steps: float frame times must not shift an event by a frame.
constexpr double kTimeTolerance = 1e-6;

TouchStage Continued(Vector2 previous, Vector2 now) {
    return previous == now ? TouchStage::Held : TouchStage::Moved;
}

// The numbers of the fingers down in a frame. A new finger takes the lowest number free; numbers are only taken
// within a frame, so the lowest free one only moves up, and a frame of N fingers costs O(N) rather than O(N^2) finds.
class FingerNumbers {
public:
    // With 0 and 2 taken the lowest free number is 1; taking 1 moves it past 2 to 3.
    void Take(int id) {
        const auto at = static_cast<std::size_t>(id);
        if (at >= taken_.size())
            taken_.resize(at + 1, false);
        taken_[at] = true;
        while (lowestFree_ < taken_.size() && taken_[lowestFree_])
            ++lowestFree_;
    }
    int TakeLowestFree() {
        const int id = static_cast<int>(lowestFree_);
        Take(id);
        return id;
    }

private:
    std::vector<bool> taken_;
    // Each number below this is taken. It may equal taken_.size(), and Take then grows the list.
    std::size_t lowestFree_ = 0;
};

}  // namespace

void InputSystem::SetPointer(Vector2 position, bool held) {
    if (script_) {
        return;
    }
    pointer_ = position;
    ReportWindowFinger(std::nullopt, position, held);
}

// Leaves pointer_ alone, unlike SetPointer: touch-screen fingers do not move the pointer.
void InputSystem::SetWindowTouch(std::int64_t windowFinger, Vector2 position, bool down) {
    if (script_) {
        return;
    }
    ReportWindowFinger(windowFinger, position, down);
}

void InputSystem::ReportWindowFinger(std::optional<std::int64_t> windowId, Vector2 position, bool held) {
    auto finger = std::find_if(windowFingers_.begin(), windowFingers_.end(),
                               [&](const WindowFinger& f) { return f.windowId == windowId; });
    if (finger == windowFingers_.end()) {
        // Without this check, moving the mouse with no button held would add an entry that has no
        // touch to begin or end.
        if (!held) {
            return;
        }
        WindowFinger landed;
        landed.windowId = windowId;
        finger = windowFingers_.insert(windowFingers_.end(), landed);
    }
    finger->position = position;
    // Only a change from up to down is a press. The flag outlives a release, so WindowFrame still
    // sees a quick tap.
    if (held && !finger->held) {
        finger->pressedSinceFrame = true;
    }
    finger->held = held;
}

void InputSystem::SetKey(KeyCode key, bool held) {
    // The bounds also keep the index inside keys_.
    if (key <= KeyCode::None || key >= KeyCode::Count) {
        return;
    }
    KeyState& state = keys_[static_cast<std::size_t>(key)];
    // A repeated report of a key already held is no new press.
    if (held && !state.held) {
        state.pressedSinceFrame = true;
    }
    if (!held && state.held) {
        state.releasedSinceFrame = true;
    }
    state.held = held;
}

bool InputSystem::keyHeld(KeyCode key) const {
    return key > KeyCode::None && key < KeyCode::Count && keys_[static_cast<std::size_t>(key)].heldThisFrame;
}

bool InputSystem::keyDown(KeyCode key) const {
    return key > KeyCode::None && key < KeyCode::Count && keys_[static_cast<std::size_t>(key)].downThisFrame;
}

bool InputSystem::keyUp(KeyCode key) const {
    return key > KeyCode::None && key < KeyCode::Count && keys_[static_cast<std::size_t>(key)].upThisFrame;
}

void InputSystem::RunScript(InputScript script) {
    script_ = std::move(script);
    // Without an engine there is no game clock to read, so script time then equals game time.
    scriptStart_ = Engine::TryCurrent() != nullptr ? Clock::GameSeconds() : 0;
    // One finger per event at the same index; ScriptFrame and down_ rely on this match.
    fingers_.assign(script_->Events().size(), Finger{});
    down_.clear();
    touches_.clear();
    // Releases are ignored while the script runs, so entries kept here could come back as held
    // fingers after StopScript.
    windowFingers_.clear();
}

void InputSystem::StopScript() {
    script_.reset();
    fingers_.clear();
    down_.clear();
    touches_.clear();
}

// A script without events is finished at once, as all_of is true for an empty list.
bool InputSystem::scriptFinished() const {
    return script_ &&
           std::all_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.state == FingerState::Done; });
}

void InputSystem::BeginFrame(Frame& frame) {
    KeyFrame();
    if (script_) {
        ScriptFrame(frame.gameSeconds - scriptStart_);
    } else {
        WindowFrame();
    }
    frame.touches = touches_;
    // Read after the touches are made, because ScriptFrame moves the pointer.
    const Vector3 pointer = pointerPosition();
    frame.pointer = {pointer.x, pointer.y};
}

void InputSystem::KeyFrame() {
    for (KeyState& key : keys_) {
        // Each flag is cleared once copied, so a press shows in one frame only.
        key.downThisFrame = key.pressedSinceFrame;
        key.heldThisFrame = key.held || key.pressedSinceFrame;
        key.pressedSinceFrame = false;
        key.upThisFrame = key.releasedSinceFrame;
        key.releasedSinceFrame = false;
    }
}

void InputSystem::WindowFrame() {
    touches_.clear();
    // A finger that ends in this frame keeps its number until the next one.
    FingerNumbers taken;
    // Numbers of touches in progress are taken first, so a new finger cannot get one of them.
    for (const WindowFinger& finger : windowFingers_) {
        if (finger.down) {
            taken.Take(finger.id);
        }
    }
    for (WindowFinger& finger : windowFingers_) {
        // After a tap between two frames, held is false but pressedSinceFrame is true, which gives
        // Down; in the next frame both are false, which gives Up.
        const bool down = finger.held || finger.pressedSinceFrame;
        finger.pressedSinceFrame = false;
        if (finger.down && down) {
            touches_.push_back({finger.id, finger.position, Continued(finger.last, finger.position)});
        } else if (finger.down) {
            touches_.push_back({finger.id, finger.position, TouchStage::Up});
            finger.down = false;
        } else if (down) {
            finger.id = taken.TakeLowestFree();
            finger.down = true;
            touches_.push_back({finger.id, finger.position, TouchStage::Down});
        }
        finger.last = finger.position;
    }
    // A tapped finger is no longer held but still down after its first frame, so it stays until
    // its Up is reported.
    std::erase_if(windowFingers_, [](const WindowFinger& f) { return !f.down && !f.held; });
}

void InputSystem::ScriptFrame(double t) {
    const auto& events = script_->Events();
    touches_.clear();
    // A finger that ends in this frame keeps its number until the next one.
    FingerNumbers taken;
    std::vector<std::size_t> stillDown;
    // Fingers already down come first and new ones are appended, which keeps touches in the order
    // they began.
    for (std::size_t index : down_) {
        const InputScriptEvent& event = events[index];
        Finger& finger = fingers_[index];
        taken.Take(finger.id);
        if (finger.state == FingerState::EndsNextFrame || t + kTimeTolerance >= event.end()) {
            finger.state = FingerState::Done;
            // The touch ends exactly at the event's last point, even when the frame falls later
            // than its end.
            finger.last = event.to;
            touches_.push_back({finger.id, event.to, TouchStage::Up});
            continue;
        }
        const Vector2 position = event.PositionAt(t);
        touches_.push_back({finger.id, position, Continued(finger.last, position)});
        finger.last = position;
        stillDown.push_back(index);
    }
    for (std::size_t index = 0; index < events.size(); ++index) {
        const InputScriptEvent& event = events[index];
        Finger& finger = fingers_[index];
        // For an event at 0.1 and t = 0.0999995, the tolerance gives 0.1000005, so it begins in
        // this frame.
        if (finger.state != FingerState::Waiting || t + kTimeTolerance < event.time) {
            continue;
        }
        finger.id = taken.TakeLowestFree();
        // An event that fell wholly between two frames is still seen: it begins now and ends in the next frame.
        finger.state = t + kTimeTolerance >= event.end() ? FingerState::EndsNextFrame : FingerState::Down;
        finger.last = event.PositionAt(t);
        touches_.push_back({finger.id, finger.last, TouchStage::Down});
        stillDown.push_back(index);
    }
    down_ = std::move(stillDown);
    // The pointer follows the oldest touch, the one just lifted included, and stays put when there
    // is none.
    if (!touches_.empty()) {
        pointer_ = touches_.front().position;
    }
}

}  // namespace engine
