#pragma once

#include <cstdint>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/physics/Layers.h"
#include "platform/engine/physics/Shape.h"

namespace engine::physics {

struct BodyTag {
    static constexpr const char* kName = "body";
};

// Names a body of one CollisionWorld. Ids are handed out in increasing order and never reused by that world, so a
// stale id can never reach another body (the number plays the generation's part); events are ordered by them.
using BodyId = Handle<BodyTag>;

inline constexpr int kLayerCount = Layers::kLayerCount;

// Where the body's object stands. Scale stretches the shape and its centre offset; see CollisionWorld.h for how
// each shape type takes a non-uniform scale.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();

    friend bool operator==(const Pose&, const Pose&) = default;
};

// Static bodies are scenery: they never move, or only rarely. Kinematic bodies carry the engine's moving-body marker:
// the engine moves them every fixed step without simulating them. Contact events are watched only for pairs with at
// least one kinematic body, so scenery resting on scenery costs nothing.
enum class Motion { Static, Kinematic };

struct BodyDesc {
    Shape shape;
    Pose pose;
    int layer = 0;  // 0..31
    bool isTrigger = false;
    bool enabled = true;
    Motion motion = Motion::Static;
    // Whether anything listens to this body's contacts. A pair of two bodies nobody hears is not watched at all:
    // in a packed crowd, units touching units would otherwise be most of the work.
    bool heard = true;
    std::uint64_t userData = 0;  // handed back in hits and events; the engine maps it to its collider
};

}  // namespace engine::physics
