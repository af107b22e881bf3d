/*
 * Forwards the Clock readings to the current Engine, and takes DateTime's UTC time from the engine
 * in a headless run, otherwise from the system clock.
 */
#include "platform/engine/Clock.h"

#include <chrono>

#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"

namespace engine {

float Clock::StepSeconds() {
    return Engine::Current().stepSeconds();
}
float Clock::FixedStepSeconds() {
    return Engine::Current().fixedStepSeconds();
}
double Clock::GameSeconds() {
    return Engine::Current().time();
}
double Clock::RealSeconds() {
    return Engine::Current().realSeconds();
}
std::int64_t Clock::FrameCount() {
    return Engine::Current().frameCount();
}

DateTime DateTime::UtcNow() {
    // Null is accepted here, so the time can be read with no engine current.
    const Engine* engine = Engine::TryCurrent();
    if (engine && engine->headless())
        return engine->utcNow();
    // Ticks of 0001-01-01 at the system clock's epoch, 1970-01-01 00:00:00 UTC.
    constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    const auto since =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
    // A tick is 100 ns: one second past the epoch is 1,000,000,000 ns, which adds 10,000,000
    // ticks.
    return FromTicks(kUnixEpochTicks + since.count() / 100);
}

}  // namespace engine
