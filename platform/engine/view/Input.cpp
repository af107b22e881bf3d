/*
 * Forwards each read to the InputSystem of the current engine, looked up again on each call, so no
 * input state is kept here and a change of engine takes effect at once.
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

const std::vector<Touch>& Input::Touches() {
    return System().touches();
}

Vector3 Input::pointerPosition() {
    return System().pointerPosition();
}

bool Input::IsKeyHeld(KeyCode key) {
    return System().keyHeld(key);
}

bool Input::WasKeyPressed(KeyCode key) {
    return System().keyDown(key);
}

bool Input::WasKeyReleased(KeyCode key) {
    return System().keyUp(key);
}

}  // namespace engine
