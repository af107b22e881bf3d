#pragma once

#include <optional>

#include "platform/engine/Math.h"

// Exact queries on the collision world's shapes, each taken as its core: a sphere or capsule is a segment (one point
// for a sphere) grown by its radius, a box is itself. Closed forms, no iteration, so a step costs the same every
// time and a hit lies exactly on the surface.
namespace engine::physics {

struct RayContact {
    float distance = 0;
    Vector3 normal;
};

// Rays have a unit direction. A ray that starts inside the shape does not hit it.
std::optional<RayContact> CastRayRound(const Ray& ray, float maxDistance, Vector3 p0, Vector3 p1, float radius);
// `rotation` must be of unit length here and below.
std::optional<RayContact> CastRayBox(const Ray& ray, float maxDistance, Vector3 center, Quaternion rotation,
                                     Vector3 halfExtents);

// The point of the shape nearest to `point`; the point itself when it lies inside.
Vector3 ClosestPointRound(Vector3 point, Vector3 p0, Vector3 p1, float radius);
Vector3 ClosestPointBox(Vector3 point, Vector3 center, Quaternion rotation, Vector3 halfExtents);

float SegmentSegmentDistanceSquared(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1);

float SegmentBoxDistanceSquared(Vector3 p0, Vector3 p1, Vector3 boxCenter, Quaternion rotation, Vector3 halfExtents);

}  // namespace engine::physics
