#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/AnimationControllerAsset.h"

namespace engine {

// Plays one controller for one object: parameter values, the current state and how far its clip has run.
class ClipPlayerRuntime {
public:
    // Receives the function name of every clip event that the clip passes, in time order.
    using EventSink = std::function<void(const std::string& functionName)>;
    using WarningSink = std::function<void(std::string_view message)>;

    // Starts in the controller's default state with every parameter at its default. Without a warning sink,
    // warnings go to the engine log. A null controller throws ArgumentNullError("controller").
    explicit ClipPlayerRuntime(std::shared_ptr<const AnimationControllerAsset> controller, WarningSink warnings = {});

    // A name the controller does not have, or a parameter of the other kind, is reported as a warning and ignored;
    // GetBool then answers false.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken (or it is reset).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Multiplies every state's playback; 1 by default.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    const ClipPlayerState& CurrentState() const { return controller_->States()[current_]; }
    // Whole loops played in the current state plus the fraction of the running one; a clip that does not loop
    // stops at 1.
    float NormalizedTime() const;

    // Takes at most one transition (those from any state first, then the current state's, each in file order),
    // then plays dt * Speed() * state speed seconds of the clip, sending every event passed on the way. An event at
    // the clip's start is sent when the state is entered. The clip never runs backwards: a negative or non-finite
    // step holds it still. An empty sink drops the events. Calling Advance from inside the sink throws
    // InvalidOperationError; a sink that throws loses the rest of this update's events, never the clip time.
    void Advance(float dt, const EventSink& events);

    // Back to the default state from its beginning with every parameter at its default; the speed is kept.
    // Events still due in a running Advance are not sent.
    void Reset();

    const AnimationControllerAsset& Controller() const { return *controller_; }

private:
    const ClipPlayerParameter* Parameter(std::string_view name, ClipPlayerParameterType type) const;
    bool CanTake(const ClipPlayerTransition& transition) const;
    void Take(const ClipPlayerTransition& transition);
    void TakeTransition();
    void Enter(std::size_t state);
    void Advance(double seconds, const EventSink& events);
    // Sends the events in (from, to], or [from, to] when `withStart`; false once a Reset made the rest moot.
    bool SendBetween(double from, double to, bool withStart, const EventSink& events);

    std::shared_ptr<const AnimationControllerAsset> controller_;
    WarningSink warnings_;
    std::vector<char> values_;  // one per parameter, in the controller's order
    float speed_ = 1;
    std::size_t current_ = 0;
    double clipTime_ = 0;     // seconds into the running loop of the current clip
    std::int64_t loops_ = 0;  // loops finished in the current state
    bool atStateStart_ = true;
    bool updating_ = false;
    std::uint64_t resets_ = 0;
};

}  // namespace engine
