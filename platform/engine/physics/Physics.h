#pragma once

#include <limits>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/physics/Layers.h"
#include "platform/engine/physics/Volume.h"

namespace engine {

class Transform;

// What a ray met. The collider is a Ref: a hit kept across frames reads null once its collider is destroyed.
struct RayHit {
    Vector3 point;
    Vector3 normal;  // unit length, out of the shape that was hit
    float distance = 0;
    Ref<Volume> collider;

    // The transform of the hit collider's MovingBody if it has one, else the collider's own; null without a collider.
    Transform* transform() const;
};

// Queries against the current engine's collision world. They see every collider as it stood at the last fixed step,
// or where it was enabled if that came later.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr Layers kAllLayers = Layers::Everything();

    // Whether rays hit trigger colliders.
    static inline bool raysHitTriggers = true;

    // The closest collider on a layer of the mask along the ray, within maxDistance; a ray starting inside a collider
    // does not hit that one. `hit` is cleared when nothing is hit.
    static bool CastRay(const Ray& ray, RayHit& hit, float maxDistance = kInfinity, Layers layerMask = kAllLayers);
};

}  // namespace engine
