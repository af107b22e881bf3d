/*
 * Answers the game's input questions from the current engine's InputSystem, which is looked up at
 * every call, so no input state is kept here and a change of engine needs no reset.
 */
#include "platform/engine/view/Input.h"

#include "platform/engine/Errors.h"
#include "platform/engine/view/InputSystem.h"

namespace engine {

namespace {

InputSystem& System() {
    return Engine::Current().GetSubsystem<InputSystem>();
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(System().touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = System().touches();
    // The sign is tested before the cast to unsigned; with no touches even index 0 is refused.
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) {
        throw IndexOutOfRangeError();
    }
    return touches[static_cast<std::size_t>(index)];
}

Vector3 Input::mousePosition() {
    return System().mousePosition();
}

bool Input::GetKey(KeyCode key) {
    return System().keyHeld(key);
}

bool Input::GetKeyDown(KeyCode key) {
    return System().keyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return System().keyUp(key);
}

}  // namespace engine
