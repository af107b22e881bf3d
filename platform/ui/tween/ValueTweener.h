#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/tween/Tweener.h"

namespace toolkit {

// The blend of two values; exact at both ends, so a finished tween lands on its end value to the last bit.
inline float Interpolate(float from, float to, float amount) {
    return amount == 1 ? to : from + (to - from) * amount;
}
inline engine::Vector3 Interpolate(engine::Vector3 from, engine::Vector3 to, float amount) {
    return {Interpolate(from.x, to.x, amount), Interpolate(from.y, to.y, amount), Interpolate(from.z, to.z, amount)};
}
inline engine::Color Interpolate(engine::Color from, engine::Color to, float amount) {
    return {Interpolate(from.r, to.r, amount), Interpolate(from.g, to.g, amount), Interpolate(from.b, to.b, amount),
            Interpolate(from.a, to.a, amount)};
}

// A tweener between two values of one type, kept in the content fields `_from` and `_to`.
template <class T>
class ValueTweener : public Tweener {
public:
    T from() const { return _from; }
    void SetFrom(T value) { _from = value; }
    T to() const { return _to; }
    void SetTo(T value) { _to = value; }

    // The tweened value as it stands on the object now, whoever set it last.
    virtual T value() const = 0;
    virtual void SetValue(T value) = 0;

protected:
    ValueTweener(T from, T to) : _from(from), _to(to) {}

    void Apply(float amount) final { SetValue(Interpolate(_from, _to, amount)); }

    T _from;
    T _to;
};

}  // namespace toolkit
