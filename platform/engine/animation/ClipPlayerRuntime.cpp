/*
 * Runs the state machine of one controller. Advance first lets TakeTransition pick at most one
 * transition from the parameter values, then moves the clip time and sends the events of the
 * stretch it covered through SendBetween. Reset and every transition taken end in Enter, which
 * restarts clip time, loop count and start flag together. resets_ counts the resets, so that an
 * event loop in progress can tell that a handler has called Reset.
 */
#include "platform/engine/animation/ClipPlayerRuntime.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

const char* KindName(ClipPlayerParameterType type) {
    return type == ClipPlayerParameterType::Bool ? "boolean" : "trigger";
}

}  // namespace

ClipPlayerRuntime::ClipPlayerRuntime(std::shared_ptr<const AnimationControllerAsset> controller, WarningSink warnings)
    : controller_(std::move(controller)), warnings_(std::move(warnings)) {
    if (!controller_) {
        throw ArgumentNullError("controller");
    }
    if (!warnings_) {
        warnings_ = [](std::string_view message) { Log::Warning(message); };
    }
    // Fills values_ and enters the default state, so values_ has one entry per parameter before
    // any other method indexes it.
    Reset();
}

// Finds a parameter by name and checks its kind. The pointer returned leads into the controller's
// own list, so callers get the index into values_ by subtracting the list's data(): the third
// parameter gives 2.
const ClipPlayerParameter* ClipPlayerRuntime::Parameter(std::string_view name, ClipPlayerParameterType type) const {
    const auto index = controller_->FindParameter(name);
    if (!index) {
        warnings_("ClipPlayer \"" + controller_->Name() + "\": parameter \"" + std::string(name) + "\" does not exist");
        return nullptr;
    }
    const ClipPlayerParameter& parameter = controller_->Parameters()[*index];
    if (parameter.type != type) {
        warnings_("ClipPlayer \"" + controller_->Name() + "\": parameter \"" + std::string(name) + "\" is a " +
                  KindName(parameter.type) + ", not a " + KindName(type));
        return nullptr;
    }
    return &parameter;
}

void ClipPlayerRuntime::SetBool(std::string_view name, bool value) {
    if (const ClipPlayerParameter* p = Parameter(name, ClipPlayerParameterType::Bool)) {
        values_[static_cast<std::size_t>(p - controller_->Parameters().data())] = value;
    }
}

bool ClipPlayerRuntime::GetBool(std::string_view name) const {
    const ClipPlayerParameter* p = Parameter(name, ClipPlayerParameterType::Bool);
    return p != nullptr && values_[static_cast<std::size_t>(p - controller_->Parameters().data())];
}

void ClipPlayerRuntime::SetTrigger(std::string_view name) {
    if (const ClipPlayerParameter* p = Parameter(name, ClipPlayerParameterType::Trigger)) {
        values_[static_cast<std::size_t>(p - controller_->Parameters().data())] = true;
    }
}

void ClipPlayerRuntime::ResetTrigger(std::string_view name) {
    if (const ClipPlayerParameter* p = Parameter(name, ClipPlayerParameterType::Trigger)) {
        values_[static_cast<std::size_t>(p - controller_->Parameters().data())] = false;
    }
}

bool ClipPlayerRuntime::IsTriggerSet(std::string_view name) const {
    const ClipPlayerParameter* p = Parameter(name, ClipPlayerParameterType::Trigger);
    return p != nullptr && values_[static_cast<std::size_t>(p - controller_->Parameters().data())];
}

float ClipPlayerRuntime::NormalizedTime() const {
    // With 2 loops finished and 0.5 seconds into a clip of 2 seconds this gives 2.25.
    return static_cast<float>(static_cast<double>(loops_) + clipTime_ / CurrentState().clip.length);
}

void ClipPlayerRuntime::Reset() {
    // Counted even when the state stays the same, because SendBetween compares this number and not
    // the state.
    ++resets_;
    values_.clear();
    for (const ClipPlayerParameter& parameter : controller_->Parameters()) {
        values_.push_back(parameter.defaultValue);
    }
    Enter(controller_->DefaultState());
}

void ClipPlayerRuntime::Enter(std::size_t state) {
    current_ = state;
    clipTime_ = 0;
    loops_ = 0;
    // Makes the next Advance include an event at time 0, which the open start of the interval
    // would otherwise leave out.
    atStateStart_ = true;
}

bool ClipPlayerRuntime::CanTake(const ClipPlayerTransition& transition) const {
    // A lower bound, not a moment: with an exit time of 1.5 the transition is held back for one
    // and a half loops and stays possible afterwards. A clip that does not loop stops at 1, so a
    // larger exit time is never reached there.
    if (transition.exitTime && NormalizedTime() < *transition.exitTime) {
        return false;
    }
    for (const ClipPlayerCondition& condition : transition.conditions) {
        const bool value = values_[condition.parameter] != 0;
        // Mode If wants the value true, any other mode wants it false. A transition without
        // conditions passes on its exit time alone.
        if (value != (condition.mode == ClipPlayerConditionMode::If)) {
            return false;
        }
    }
    return true;
}

// Uses up the triggers that the transition tests, so one SetTrigger does not fire it again later.
// Booleans and triggers it does not test keep their values.
void ClipPlayerRuntime::Take(const ClipPlayerTransition& transition) {
    for (const ClipPlayerCondition& condition : transition.conditions) {
        if (controller_->Parameters()[condition.parameter].type == ClipPlayerParameterType::Trigger) {
            values_[condition.parameter] = false;
        }
    }
    Enter(transition.to);
}

void ClipPlayerRuntime::TakeTransition() {
    const auto& transitions = controller_->Transitions();
    // An any-state transition never restarts the state it leads to: with a boolean condition it would otherwise
    // restart that state on every update.
    for (const ClipPlayerTransition& transition : transitions) {
        if (!transition.from && transition.to != current_ && CanTake(transition)) {
            Take(transition);
            return;
        }
    }
    // Here a transition may lead back to the current state and restart it. An empty `from` equals
    // no index, so any-state transitions are not tried a second time.
    for (const ClipPlayerTransition& transition : transitions) {
        if (transition.from == current_ && CanTake(transition)) {
            Take(transition);
            return;
        }
    }
}

void ClipPlayerRuntime::Advance(float dt, const EventSink& events) {
    if (updating_) {
        throw InvalidOperationError("A clip player cannot be advanced from inside one of its own animation events.");
    }
    // Clears the flag on every way out, so a handler that throws does not leave later calls
    // refused.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    } guard(updating_);

    // Must come before the step is computed: a state entered now plays this whole step, at its own
    // speed.
    TakeTransition();
    const double step = static_cast<double>(dt) * speed_ * CurrentState().speed;
    // A step of zero still goes through, so an event at the clip's start is sent even at speed 0.
    Advance(std::isfinite(step) && step > 0 ? step : 0.0, events);
}

void ClipPlayerRuntime::Advance(double seconds, const EventSink& events) {
    const AnimationClip& clip = CurrentState().clip;
    const double length = clip.length;
    const double start = clipTime_;
    const bool withStart = atStateStart_;
    // Cleared before any event goes out: if a handler calls Reset, Enter sets the flag again and
    // that must last until the next Advance.
    atStateStart_ = false;

    // The new time is kept before any event is sent, so that a throwing event handler cannot stall the clip.
    if (!clip.loop) {
        // Once the end is reached, start equals length and the interval is empty, so an event at
        // the very end is not sent twice.
        clipTime_ = std::min(start + seconds, length);
        if (events && !clip.events.empty()) {
            SendBetween(start, clipTime_, withStart, events);
        }
        return;
    }
    // Example: a clip of 2 seconds at 1.5 with a step of 3 gives end 4.5, two wraps and a new time
    // of 0.5. The loop below then covers 1.5 to 2, 0 to 2 and 0 to 0.5.
    const double end = start + seconds;
    // The cap lies far beyond any real frame; it only keeps the conversion defined.
    auto wraps = static_cast<std::int64_t>(std::min(std::floor(end / length), 1e15));
    double time = end - static_cast<double>(wraps) * length;
    // Rounding can leave the time just outside the clip. At or past the end one more wrap is
    // counted; whatever is still out of range becomes 0.
    if (time >= length) {
        time -= length;
        ++wraps;
    }
    clipTime_ = time >= 0 && time < length ? time : 0.0;
    loops_ += wraps;
    if (!events || clip.events.empty()) {
        return;
    }
    // Each loop passed on the way sends its events; the start of a loop that follows another belongs to it.
    double from = start;
    bool fromIncluded = withStart;
    // Runs wraps + 1 times. A step that ends exactly on the clip's end still has a last pass from
    // 0 to 0, which sends the next loop's start event.
    for (std::int64_t loop = 0; loop <= wraps; ++loop) {
        const double to = loop == wraps ? clipTime_ : length;
        if (!SendBetween(from, to, fromIncluded, events)) {
            return;
        }
        from = 0;
        fromIncluded = true;
    }
}

bool ClipPlayerRuntime::SendBetween(double from, double to, bool withStart, const EventSink& events) {
    const std::uint64_t resets = resets_;
    // The list stays valid whatever the sink does: the controller is immutable and shared.
    const auto& list = CurrentState().clip.events;
    for (const AnimationEvent& event : list) {
        const double time = event.time;
        if (time > to) {
            // Relies on the list being in time order: the first event past `to` ends the search.
            break;
        }
        if (time > from || (withStart && time == from)) {
            events(event.functionName);
            // Reset is the one way a handler can change the state here, since a nested Advance
            // throws.
            if (resets_ != resets) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
