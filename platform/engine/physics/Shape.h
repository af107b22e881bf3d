#pragma once

#include "platform/engine/Math.h"

namespace engine::physics {

enum class ShapeType { Box, Sphere, Capsule, Ground };

// A body's geometry in its object's local space, before the object's scale is applied.
struct Shape {
    ShapeType type = ShapeType::Box;
    Vector3 center;                         // offset of the shape from the object's origin
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // Box; a Ground uses x and z only
    float radius = 0.5f;                    // Sphere, Capsule
    float height = 2.0f;                    // Capsule: full height along local Y, both caps included

    static Shape Box(Vector3 halfExtents, Vector3 center = {});
    static Shape Sphere(float radius, Vector3 center = {});
    // Stands along the object's Y axis, as a unit does; a height below twice the radius gives a sphere.
    static Shape Capsule(float radius, float height, Vector3 center = {});
    // A flat rectangle of ground in the local XZ plane through `center`, 2 * halfWidth along X and 2 * halfDepth along
    // Z. It is solid for kGroundThickness below that plane, so that rays and bodies meet its top face; the object's
    // X and Z scale stretch it, its Y scale is ignored.
    static Shape Ground(float halfWidth, float halfDepth, Vector3 center = {});

    friend bool operator==(const Shape&, const Shape&) = default;
};

inline constexpr float kGroundThickness = 1.0f;

}  // namespace engine::physics
