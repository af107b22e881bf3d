#pragma once

#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/engine/view/InputScript.h"

namespace karvold_app {

// Touches with no plan behind them, as a child handed the phone gives them: taps, fingers held still and swipes, at
// places drawn evenly over the whole screen (buttons, forms and field alike), one every few seconds, a finger
// sometimes landing while another is still down. They run from script time 0 until `until`; the same seed gives the
// same touches on every machine.
engine::InputScript RandomTouches(std::uint64_t seed, engine::Vector2 screenSize, double until);

}  // namespace karvold_app
