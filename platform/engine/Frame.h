#pragma once

#include <cstdint>
#include <span>

#include "platform/engine/Touch.h"

namespace engine {

class PhysicsSystem;
class NavigationSystem;
class ScreenState;

// What one frame hands to every OnFrame and OnFixedStep: its time, its touches and the worlds the scene lives in.
// The engine fills the times; each subsystem fills its own part when it is made (the worlds) or as the frame begins
// (the touches). A part whose subsystem the engine does not have is null or empty.
struct Frame {
    float stepSeconds = 0;  // this frame's time; inside a fixed step, the fixed step
    float fixedStepSeconds = 0.02f;
    double gameSeconds = 0;  // game time since start-up, at this step
    double realSeconds = 0;  // the steady clock; in a headless run, the virtual clock
    std::int64_t number = 0;
    // Fixed at the start of the frame: every fixed step and OnFrame of one frame sees the same touches, in the order
    // they began. A touch is still counted in the frame it ends.
    std::span<const Touch> touches;
    // The pointer in screen pixels: the mouse in a window; in a scripted run the first touch, or where the last was.
    Vector2 pointer;
    PhysicsSystem* physics = nullptr;
    NavigationSystem* navigation = nullptr;
    const ScreenState* screen = nullptr;
};

}  // namespace engine
