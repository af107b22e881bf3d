#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One point of a curve; the tangents are slopes (value per unit of time) on either side of the key.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A curve of keyframes joined by cubic Hermite segments. Outside its keys it holds the first or last key's value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of several keys at one time only the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat tangents: slow start, slow finish.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // 0 without keys, the key's value with one key.
    float Evaluate(float t) const;

    // Inserts the key in time order and returns its index, or -1 when a key at that time already exists (two keys
    // at one time would make a segment of zero length) or the time is not finite.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

    const std::vector<Keyframe>& Keys() const { return keys_; }
    std::size_t Length() const { return keys_.size(); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
