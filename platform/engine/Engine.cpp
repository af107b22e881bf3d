/*
 * Keeps the current engine and drives its world and subsystems frame by frame. RunFrame advances
 * game time by a measured or virtual step, pays it out in fixed steps from an accumulator, then
 * runs the per-frame callbacks, routines and drawing once. The shared frame_ is rewritten between
 * these stages, so callbacks read the times of the stage they run in. RunFrames and RunSeconds
 * only repeat RunFrame.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Errors.h"
#include "platform/engine/Installed.h"
#include "platform/engine/ThreadClock.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

namespace {
// Engines nest: each constructor saves this pointer in previous_ and the destructor puts it back,
// so they must be destroyed in reverse order of creation.
Engine* current = nullptr;
}

Engine::Engine(EngineOptions options)
    : options_(options),
      world_(std::make_unique<World>(options.types ? *options.types : TypeRegistry::Instance())),
      previous_(current) {
    startedAt_ = lastFrameAt_ = std::chrono::steady_clock::now();
    current = this;
    frame_.screen = Installed<ScreenState>::Current();
    world_->RunBy(*this, frame_);
}

Engine::~Engine() {
    // The scene goes before the subsystems its components live in.
    world_.reset();
    subsystems_.clear();
    current = previous_;
}

Engine& Engine::Current() {
    if (!current)
        throw InvalidOperationError("No engine is running.");
    return *current;
}

Engine* Engine::TryCurrent() {
    return current;
}

float Engine::VirtualFrameTime() const {
    const int fps = options_.targetFrameRate > 0 ? options_.targetFrameRate : 60;
    return 1.0f / static_cast<float>(fps);
}

double Engine::realSeconds() const {
    // A headless run has no real time to speak of: its virtual clock stands in, so that the same run reads the same.
    if (options_.headless)
        return time_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
}

DateTime Engine::utcNow() const {
    if (!options_.headless)
        return DateTime::UtcNow();
    const std::int64_t start = options_.virtualClockStart.Ticks();
    // Rounded to whole ticks of 100 ns: 1.5 s of game time gives 15,000,000. Inside a fixed step
    // time() is the fixed time.
    const double elapsed = std::round(time() * static_cast<double>(DateTime::kTicksPerSecond));
    // Game time never runs back, so only the far end can be passed, after eight thousand years of play.
    const double room = static_cast<double>(DateTime::kMaxTicks - start);
    return DateTime::FromTicks(start + static_cast<std::int64_t>(std::min(elapsed, room)));
}

void Engine::RunFrame() {
    float dt = VirtualFrameTime();
    if (!options_.headless) {
        const auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<float>(now - lastFrameAt_).count();
        lastFrameAt_ = now;
    }
    // After a long stall game time falls behind real time instead of demanding a burst of fixed
    // steps: at the defaults a frame is cut to 0.3333333 s, about 16 steps of 0.02 s.
    if (dt > options_.longestStepSeconds)
        dt = options_.longestStepSeconds;
    frameSeconds_ = dt;
    time_ += dt;
    ++frameCount_;
    World& w = *world_;

    // The screen the host installed, as every frame tells it.
    frame_.screen = Installed<ScreenState>::Current();
    frame_.stepSeconds = dt;
    frame_.fixedStepSeconds = options_.fixedStepSeconds;
    frame_.gameSeconds = time_;
    frame_.number = frameCount_;
    frame_.realSeconds = realSeconds();
    for (auto& s : subsystems_)
        s->BeginFrame(frame_);

    using SteadyClock = std::chrono::steady_clock;
    const auto seconds = [](SteadyClock::time_point from, SteadyClock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    timings_ = {};
    accumulator_ += dt;
    // A small tolerance keeps float rounding from dropping a step that the frame time plainly covers.
    const double step = options_.fixedStepSeconds;
    // With 0.02 s steps and 60 frames a second, the first frame's 0.0167 s runs no step; the
    // second reaches 0.0333 s, runs one and carries 0.0133 s over.
    while (accumulator_ + 1e-6 >= step) {
        accumulator_ -= step;
        fixedTime_ += step;
        // While this is set, time() and stepSeconds() answer with the fixed step's values.
        inFixedStep_ = true;
        w.SetGameTime(fixedTime_);
        frame_.stepSeconds = options_.fixedStepSeconds;
        frame_.gameSeconds = fixedTime_;
        const double cpuBegun = ThreadCpuSeconds();
        const auto begun = SteadyClock::now();
        w.RunFirstFrames(frame_);
        w.RunFixedSteps(frame_);
        const auto updated = SteadyClock::now();
        // By index, with the size read again each round, so a GetSubsystem call made during a step
        // may append to the vector without breaking the loop.
        for (std::size_t i = 0; i < subsystems_.size(); ++i)
            subsystems_[i]->PhysicsStep(options_.fixedStepSeconds);
        const auto stepped = SteadyClock::now();
        for (std::size_t i = 0; i < subsystems_.size(); ++i)
            subsystems_[i]->NavigationStep(options_.fixedStepSeconds);
        const auto navigated = SteadyClock::now();
        timings_.fixedStepCpuSeconds += ThreadCpuSeconds() - cpuBegun;
        inFixedStep_ = false;
        ++timings_.fixedSteps;
        timings_.fixedStepCallbackSeconds += seconds(begun, updated);
        timings_.physicsSeconds += seconds(updated, stepped);
        timings_.navigationSeconds += seconds(stepped, navigated);
    }

    // Back from the last fixed step's time to the frame's own before the per-frame callbacks run.
    w.SetGameTime(time_);
    frame_.stepSeconds = dt;
    frame_.gameSeconds = time_;
    w.RunFirstFrames(frame_);
    w.RunFrames(frame_);
    w.RunRoutines();
    for (std::size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->Draw();
    w.RunEndOfFrameRoutines();
    w.FlushDestroyed();
    for (std::size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->EndFrame();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}

void Engine::RunSeconds(double gameSeconds) {
    // Only whole frames run, so the end may overshoot by part of a frame; the 1e-9 keeps a tiny
    // rounding shortfall from adding another.
    const double until = time_ + gameSeconds - 1e-9;
    while (time_ < until)
        RunFrame();
}

}  // namespace engine
