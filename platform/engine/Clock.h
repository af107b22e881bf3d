#pragma once

#include <cstdint>

namespace engine {

// The engine's clock as game code reads it.
class Clock {
public:
    static float StepSeconds();  // this frame's time, or the fixed step inside a fixed step
    static float FixedStepSeconds();
    static double GameSeconds();  // game time since start-up
    static double RealSeconds();  // the steady clock; in a headless run, the virtual clock
    static std::int64_t FrameCount();
};

}  // namespace engine
