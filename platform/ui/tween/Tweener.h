#pragma once

#include <functional>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Curve.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/animation/TweenClock.h"

namespace toolkit {

// Built-in easings a tweener's content can pick; a curve shapes the blend further.
enum class TweenMethod { Linear, EaseIn, EaseOut, EaseInOut };

// Blends a value from its start to its end over a duration, one step per frame while enabled; the concrete tweeners
// say which value. Enabling is playing: an enabled tweener runs on in the direction it last played (forward at
// first), and when it reaches the end of that direction it applies the final value, disables itself, reports
// progress and then calls onFinished. Disabling pauses it where it is.
class Tweener : public engine::Component {
public:
    using FinishedList = engine::CallbackList<std::function<void()>>;
    // The tween factor after the update, and whether that update finished the play.
    using ProgressList = engine::CallbackList<std::function<void(float, bool)>>;

    // Enables the tweener and runs it towards the end value (forward) or back towards the start value, from the
    // factor it has now. Playing towards the end it already stands at finishes at the next update.
    void Play(engine::TweenDirection direction);
    // Puts the start value back at once (factor 0), whichever way it last played; a running play goes on from there.
    void Rewind();

    // 0 at the start value, 1 at the end value.
    float progress() const { return clock_.Factor(); }
    bool IsPlayingForward() const { return clock_.Direction() == engine::TweenDirection::Forward; }

    // Seconds from start to end; 0 or less finishes at the first update.
    float duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    TweenMethod method() const { return _method; }
    void SetMethod(TweenMethod method) { _method = method; }

    // Shapes the blend after the method's easing: blend = curve(easing(factor)). A content field ("curve"), so
    // that a cover can rise and fall in one play; clones copy it.
    engine::Curve curve = engine::Curve::Linear(0, 0, 1, 1);

    // Each callback is called once every time a play reaches its end, after the tweener disabled itself, so a
    // callback may play it again. Every callback is guarded on its own: one that throws is logged.
    FinishedList onFinished;
    // Called after every update, with the new value already applied; guarded like onFinished.
    ProgressList onUpdate;

    void OnActivate() override;
    void OnFrame(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

protected:
    Tweener() { TakePart(engine::phases::kFrame); }

    // Sets the tweened value for a blend amount: 0 is the start value, 1 the end value; a curve may go beyond both.
    virtual void Apply(float amount) = 0;

private:
    float Blend() const;

    float _duration = 1;
    TweenMethod _method = TweenMethod::Linear;
    engine::TweenClock clock_;
};

}  // namespace toolkit

KARVOLD_ENUM(toolkit::TweenMethod, {"Linear", 0}, {"EaseIn", 1}, {"EaseOut", 2}, {"EaseInOut", 3});
