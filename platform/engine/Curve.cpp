/*
 * Builds and samples a keyframed curve. The constructor and the three factories feed their keys
 * through AddKey, which keeps keys_ in strictly ascending, finite times. Evaluate relies on that
 * order to find its segment by binary search and to divide by the segment's length.
 */
#include "platform/engine/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve::Curve(std::vector<CurveKey> keys) {
    keys_.reserve(keys.size());
    for (const CurveKey& key : keys) {
        AddKey(key);
    }
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; the slope is then 0, and AddKey drops the second key,
    // leaving a curve that holds v0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

Curve Curve::Constant(float t0, float t1, float value) {
    return Curve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    // Written so that a NaN time lands on the first key rather than in an undefined segment.
    if (!(t > keys_.front().time)) {
        return keys_.front().value;
    }
    if (t >= keys_.back().time) {
        return keys_.back().value;
    }
    // Here t lies strictly between the first and last key, so next is neither begin nor end. With
    // keys at 0, 2 and 4, t = 2 gives k0 at 2 and s = 0.
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](float time, const CurveKey& k) { return time < k.time; });
    const CurveKey& k1 = *next;
    const CurveKey& k0 = *(next - 1);

    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt rescales them to the segment's 0..1 parameter.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int Curve::AddKey(const CurveKey& key) {
    if (!std::isfinite(key.time)) {
        return -1;
    }
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const CurveKey& k, float time) { return k.time < time; });
    if (at != keys_.end() && at->time == key.time) {
        return -1;
    }
    // Inserting may move the storage: the index must be taken from the returned iterator.
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

}  // namespace engine
