#include "platform/engine/view/InputSystem.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace engine {

namespace {

// The same allowance the engine gives its fixed steps: float frame times must not shift an event by a frame.
constexpr double kTimeTolerance = 1e-6;

TouchPhase Continued(Vector2 previous, Vector2 now) {
    return previous == now ? TouchPhase::Stationary : TouchPhase::Moved;
}

}  // namespace

void InputSystem::SetPointer(Vector2 position, bool held) {
    if (script_) {
        return;
    }
    pointer_ = position;
    if (held && !held_) {
        pressedSinceFrame_ = true;
    }
    held_ = held;
}

void InputSystem::RunScript(InputScript script) {
    script_ = std::move(script);
    scriptStart_ = Engine::TryCurrent() != nullptr ? Time::time() : 0;
    fingers_.assign(script_->Events().size(), Finger{});
    down_.clear();
    touches_.clear();
    held_ = pressedSinceFrame_ = windowFingerDown_ = false;
}

void InputSystem::StopScript() {
    script_.reset();
    fingers_.clear();
    down_.clear();
    touches_.clear();
}

bool InputSystem::scriptFinished() const {
    return script_ &&
           std::all_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.state == FingerState::Done; });
}

void InputSystem::BeginFrame() {
    if (script_) {
        ScriptFrame(Time::time() - scriptStart_);
    } else {
        WindowFrame();
    }
}

void InputSystem::WindowFrame() {
    const bool down = held_ || pressedSinceFrame_;
    pressedSinceFrame_ = false;
    const Vector2 previous = touches_.empty() ? pointer_ : touches_.front().position;
    touches_.clear();
    if (down) {
        touches_.push_back({0, pointer_, windowFingerDown_ ? Continued(previous, pointer_) : TouchPhase::Began});
    } else if (windowFingerDown_) {
        touches_.push_back({0, pointer_, TouchPhase::Ended});
    }
    windowFingerDown_ = down;
}

int InputSystem::FreeFingerId(const std::vector<int>& taken) const {
    int id = 0;
    while (std::find(taken.begin(), taken.end(), id) != taken.end()) {
        ++id;
    }
    return id;
}

void InputSystem::ScriptFrame(double t) {
    const auto& events = script_->Events();
    touches_.clear();
    // A finger that ends in this frame keeps its number until the next one.
    std::vector<int> taken;
    std::vector<std::size_t> stillDown;
    for (std::size_t index : down_) {
        const InputScriptEvent& event = events[index];
        Finger& finger = fingers_[index];
        taken.push_back(finger.id);
        if (finger.state == FingerState::EndsNextFrame || t + kTimeTolerance >= event.end()) {
            finger.state = FingerState::Done;
            finger.last = event.to;
            touches_.push_back({finger.id, event.to, TouchPhase::Ended});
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
        if (finger.state != FingerState::Waiting || t + kTimeTolerance < event.time) {
            continue;
        }
        finger.id = FreeFingerId(taken);
        taken.push_back(finger.id);
        // An event that fell wholly between two frames is still seen: it begins now and ends in the next frame.
        finger.state = t + kTimeTolerance >= event.end() ? FingerState::EndsNextFrame : FingerState::Down;
        finger.last = event.PositionAt(t);
        touches_.push_back({finger.id, finger.last, TouchPhase::Began});
        stillDown.push_back(index);
    }
    down_ = std::move(stillDown);
    if (!touches_.empty()) {
        pointer_ = touches_.front().position;
    }
}

}  // namespace engine
