#pragma once

#include <cstdint>

namespace engine {

// The engine's clock as game code reads it. Inside FixedUpdate, deltaTime is the fixed step.
class Time {
public:
    static float deltaTime();
    static float fixedDeltaTime();
    static double time();  // game time since start-up
    static double realtimeSinceStartup();  // the steady clock; in a headless run, the virtual clock
    static std::int64_t frameCount();
};

}  // namespace engine
