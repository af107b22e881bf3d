#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One point of a curve; the tangents are slopes (value per unit of time) on either side of the key.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    friend bool operator==(const CurveKey&, const CurveKey&) = default;
};

// A curve of keyframes joined by cubic Hermite segments. Outside its keys it holds the first or last key's value.
class Curve {
public:
    Curve() = default;
    // Keys are sorted by time; of several keys at one time only the first is kept.
    explicit Curve(std::vector<CurveKey> keys);

    // Straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat tangents: slow start, slow finish.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);
    static Curve Constant(float t0, float t1, float value);

    // 0 without keys, the key's value with one key.
    float Evaluate(float t) const;

    // Inserts the key in time order and returns its index, or -1 when a key at that time already exists (two keys
    // at one time would make a segment of zero length) or the time is not finite.
    int AddKey(const CurveKey& key);
    int AddKey(float time, float value) { return AddKey(CurveKey{time, value, 0, 0}); }

    const std::vector<CurveKey>& Keys() const { return keys_; }
    std::size_t Length() const { return keys_.size(); }

private:
    std::vector<CurveKey> keys_;
};

}  // namespace engine
