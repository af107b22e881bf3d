#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/Frame.h"
#include "platform/engine/World.h"

namespace engine {

// A piece of the engine that takes part in the frame: input, physics, navigation, drawing.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Once, as the engine makes the subsystem: where it fills in its part of every frame (a world, say).
    virtual void Join(Frame& /*frame*/) {}
    // Before the frame's fixed steps: where the frame's touches are made.
    virtual void BeginFrame(Frame& /*frame*/) {}
    // After OnFixedStep in every fixed step: trigger and collision events.
    virtual void PhysicsStep(float /*dt*/) {}
    // After the physics events in every fixed step: the crowd moves its agents.
    virtual void NavigationStep(float /*dt*/) {}
    virtual void Draw() {}
    // The frame's last step, after the deferred destructions: where a requested scene change takes place.
    virtual void EndFrame() {}
};

// Where the last frame's time went, by the steady clock: for benchmarks and profiling, never for game logic.
struct FrameTimings {
    int fixedSteps = 0;
    double fixedStepCallbackSeconds = 0;  // the pending OnFirstFrames and every OnFixedStep
    double physicsSeconds = 0;
    double navigationSeconds = 0;
    // The same fixed steps by the thread's CPU time, which a busy machine's other work does not inflate.
    double fixedStepCpuSeconds = 0;
    double FixedStepSeconds() const { return fixedStepCallbackSeconds + physicsSeconds + navigationSeconds; }
};

struct EngineOptions {
    // Headless runs use a virtual clock: one frame of the target frame rate per frame, as fast as possible.
    bool headless = true;
    float fixedStepSeconds = 0.02f;
    int targetFrameRate = -1;  // -1: the screen's refresh rate, 60 headless
    float longestStepSeconds = 0.3333333f;
    // The UTC instant a headless engine's clock reads at game time 0 (DateTime::UtcNow).
    DateTime virtualClockStart = DateTime(2000, 1, 1);
    // The types content and cloning know by name; null: the process's registry, where the types register by default.
    const TypeRegistry* types = nullptr;
};

// Owns the world and runs frames in order: input, fixed steps (OnFixedStep, physics events, navigation), OnFrame,
// routines, drawing, end-of-frame routines, deferred destruction. One engine is current at a time.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();  // InvalidOperationError when none exists
    static Engine* TryCurrent();

    World& world() { return *world_; }

    void RunFrame();
    void RunFrames(int count);
    void RunSeconds(double gameSeconds);

    // The one subsystem of a type, made on first use (from this engine, when it takes one); run in the order they
    // were made.
    template <class S>
    S& GetSubsystem() {
        for (auto& s : subsystems_)
            if (auto* found = dynamic_cast<S*>(s.get()))
                return *found;
        std::unique_ptr<S> made;
        if constexpr (std::is_constructible_v<S, Engine&>)
            made = std::make_unique<S>(*this);
        else
            made = std::make_unique<S>();
        S& ref = *made;
        ref.Join(frame_);
        subsystems_.push_back(std::move(made));
        return ref;
    }

    int targetFrameRate() const { return options_.targetFrameRate; }
    void SetTargetFrameRate(int fps) { options_.targetFrameRate = fps; }
    void SetFixedStepSeconds(float dt) { options_.fixedStepSeconds = dt; }
    bool headless() const { return options_.headless; }
    // Frame duration the virtual clock advances by.
    float VirtualFrameTime() const;

    float stepSeconds() const { return inFixedStep_ ? options_.fixedStepSeconds : frameSeconds_; }
    float fixedStepSeconds() const { return options_.fixedStepSeconds; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double realSeconds() const;
    std::int64_t frameCount() const { return frameCount_; }
    // DateTime::UtcNow as this engine tells it.
    DateTime utcNow() const;
    const FrameTimings& lastFrameTimings() const { return timings_; }
    // What the frame running now (or the last one) hands to the components.
    const Frame& frame() const { return frame_; }

private:
    EngineOptions options_;
    std::unique_ptr<World> world_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::chrono::steady_clock::time_point startedAt_;
    std::chrono::steady_clock::time_point lastFrameAt_;
    float frameSeconds_ = 0;
    double time_ = 0;
    double fixedTime_ = 0;
    double accumulator_ = 0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    FrameTimings timings_;
    Frame frame_;
    Engine* previous_ = nullptr;
};

// Shortcuts into the current engine's world, as game code uses them.
template <class T>
T* FindFirst() {
    return Engine::Current().world().FindFirst<T>();
}
void Destroy(Object* object);
SceneObject& Clone(const SceneObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
template <class T>
T& Clone(const T& component, Transform* parent = nullptr, bool worldPositionStays = false) {
    return Engine::Current().world().Clone(component, parent, worldPositionStays);
}

}  // namespace engine
