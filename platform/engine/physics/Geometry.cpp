#include "platform/engine/physics/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace engine::physics {
namespace {

float PointBoxDistanceSquared(Vector3 p, Vector3 h) {
    auto outside = [](float v, float half) { return v > half ? v - half : (v < -half ? -half - v : 0.0f); };
    const Vector3 d{outside(p.x, h.x), outside(p.y, h.y), outside(p.z, h.z)};
    return d.SqrMagnitude();
}

// Most boxes stand square to the world (the ground, most areas), and rotating by the identity is not free.
Vector3 Rotate(Quaternion q, Vector3 v) {
    return q == Quaternion::Identity() ? v : q * v;
}

Vector3 ClosestOnSegment(Vector3 p, Vector3 p0, Vector3 p1) {
    const Vector3 d = p1 - p0;
    const float length2 = d.SqrMagnitude();
    if (length2 <= 0) {
        return p0;
    }
    return p0 + d * std::clamp(Vector3::Dot(p - p0, d) / length2, 0.0f, 1.0f);
}

// Entry distance of a ray starting outside the sphere, or nothing.
std::optional<float> EnterSphere(const Ray& ray, Vector3 center, float radius) {
    const Vector3 oc = ray.origin - center;
    const float b = Vector3::Dot(oc, ray.direction);
    const float c = oc.SqrMagnitude() - radius * radius;
    const float disc = b * b - c;
    if (b > 0 || disc < 0) {
        return std::nullopt;
    }
    return -b - std::sqrt(disc);
}

}  // namespace

std::optional<RayContact> CastRayRound(const Ray& ray, float maxDistance, Vector3 p0, Vector3 p1, float radius) {
    if ((ray.origin - ClosestOnSegment(ray.origin, p0, p1)).SqrMagnitude() <= radius * radius) {
        return std::nullopt;
    }
    // The quadratics below lose precision with the square of the distance to the origin, so they are solved from a
    // point just short of the shape's bounding sphere; nothing of the shape lies before it.
    const Vector3 center = (p0 + p1) * 0.5f;
    const float bound = Vector3::Distance(p0, p1) * 0.5f + radius;
    const float skip = std::max(0.0f, Vector3::Dot(center - ray.origin, ray.direction) - bound);
    const Ray near{ray.GetPoint(skip), ray.direction};
    const Vector3 o = near.origin;
    const Vector3 d = near.direction;

    // A capsule is a cylinder with a sphere at each end; from outside, the ray enters it where it first enters one.
    float best = std::numeric_limits<float>::infinity();
    const Vector3 axis = p1 - p0;
    const Vector3 oa = o - p0;
    const float axis2 = axis.SqrMagnitude();
    const float axisD = Vector3::Dot(axis, d);
    const float axisO = Vector3::Dot(axis, oa);
    const float a = axis2 - axisD * axisD;
    if (axis2 > 0 && a > 1e-9f * axis2) {
        const float b = axis2 * Vector3::Dot(d, oa) - axisO * axisD;
        const float c = axis2 * oa.SqrMagnitude() - axisO * axisO - radius * radius * axis2;
        const float h = b * b - a * c;
        if (h >= 0) {
            const float t = (-b - std::sqrt(h)) / a;
            const float along = axisO + t * axisD;
            if (t >= 0 && along >= 0 && along <= axis2) {
                best = t;
            }
        }
    }
    for (const Vector3 end : {p0, p1}) {
        if (const auto t = EnterSphere(near, end, radius)) {
            best = std::min(best, *t);
        }
    }
    if (!(skip + best <= maxDistance)) {
        return std::nullopt;
    }
    const Vector3 point = near.GetPoint(best);
    return RayContact{skip + best, (point - ClosestOnSegment(point, p0, p1)).Normalized()};
}

std::optional<RayContact> CastRayBox(const Ray& ray, float maxDistance, Vector3 center, Quaternion rotation,
                                     Vector3 halfExtents) {
    const Quaternion toBox = rotation.Inverse();
    const Vector3 o = Rotate(toBox, ray.origin - center);
    const Vector3 d = Rotate(toBox, ray.direction);
    const float O[3] = {o.x, o.y, o.z};
    const float D[3] = {d.x, d.y, d.z};
    const float H[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int face = -1;
    float faceSign = 0;
    for (int i = 0; i < 3; ++i) {
        if (D[i] == 0) {
            if (O[i] < -H[i] || O[i] > H[i]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-H[i] - O[i]) / D[i];
        float far = (H[i] - O[i]) / D[i];
        if (near > far) {
            std::swap(near, far);
        }
        if (near > enter) {
            enter = near;
            face = i;
            faceSign = D[i] > 0 ? -1.0f : 1.0f;
        }
        exit = std::min(exit, far);
    }
    // enter < 0: the box is behind the ray, or the ray starts inside it.
    if (face < 0 || enter > exit || enter < 0 || enter > maxDistance) {
        return std::nullopt;
    }
    Vector3 normal;
    (face == 0 ? normal.x : face == 1 ? normal.y : normal.z) = faceSign;
    return RayContact{enter, Rotate(rotation, normal)};
}

Vector3 ClosestPointRound(Vector3 point, Vector3 p0, Vector3 p1, float radius) {
    const Vector3 core = ClosestOnSegment(point, p0, p1);
    const Vector3 away = point - core;
    const float distance = away.Magnitude();
    return distance <= radius ? point : core + away * (radius / distance);
}

Vector3 ClosestPointBox(Vector3 point, Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    const Vector3 p = Rotate(rotation.Inverse(), point - center);
    const Vector3 clamped{std::clamp(p.x, -halfExtents.x, halfExtents.x),
                          std::clamp(p.y, -halfExtents.y, halfExtents.y),
                          std::clamp(p.z, -halfExtents.z, halfExtents.z)};
    // A point inside is its own nearest, exactly, rather than what a round trip through the rotation makes of it.
    return clamped == p ? point : center + Rotate(rotation, clamped);
}

float SegmentSegmentDistanceSquared(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1) {
    const Vector3 d1 = p1 - p0;
    const Vector3 d2 = q1 - q0;
    const Vector3 r = p0 - q0;
    const float a = Vector3::Dot(d1, d1);
    const float e = Vector3::Dot(d2, d2);
    const float f = Vector3::Dot(d2, r);
    constexpr float kPoint = 1e-12f;
    float s = 0;
    float t = 0;
    if (a <= kPoint && e <= kPoint) {
        return r.SqrMagnitude();
    }
    if (a <= kPoint) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kPoint) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            // Closest points of the two lines, then clamped back onto the segments one after the other; parallel
            // segments (every upright unit) take s = 0 and still end at a closest pair.
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom != 0 ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).SqrMagnitude();
}

float SegmentBoxDistanceSquared(Vector3 p0, Vector3 p1, Vector3 boxCenter, Quaternion rotation, Vector3 halfExtents) {
    const Quaternion toBox = rotation.Inverse();
    const Vector3 a = Rotate(toBox, p0 - boxCenter);
    const Vector3 d = Rotate(toBox, p1 - p0);
    const float A[3] = {a.x, a.y, a.z};
    const float D[3] = {d.x, d.y, d.z};
    const float H[3] = {halfExtents.x, halfExtents.y, halfExtents.z};

    // Between two crossings of the box's face planes each coordinate stays below, inside or above its slab, so the
    // squared distance is one quadratic in t there; its minimum on each piece is found in closed form.
    std::array<float, 8> cuts{};
    std::size_t count = 0;
    cuts[count++] = 0;
    cuts[count++] = 1;
    for (int i = 0; i < 3; ++i) {
        if (D[i] == 0) {
            continue;
        }
        for (const float bound : {-H[i], H[i]}) {
            const float t = (bound - A[i]) / D[i];
            if (t > 0 && t < 1) {
                cuts[count++] = t;
            }
        }
    }
    // At most eight values: an insertion sort (std::sort trips a false array-bounds warning of GCC 12 here).
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) {
            std::swap(cuts[j], cuts[j - 1]);
        }
    }

    float best = std::numeric_limits<float>::infinity();
    for (std::size_t k = 0; k + 1 < count; ++k) {
        const float t0 = cuts[k];
        const float t1 = cuts[k + 1];
        const float mid = (t0 + t1) / 2;
        float quadratic = 0;
        float linear = 0;
        for (int i = 0; i < 3; ++i) {
            const float p = A[i] + mid * D[i];
            if (p >= -H[i] && p <= H[i]) {
                continue;
            }
            const float offset = A[i] - (p > H[i] ? H[i] : -H[i]);
            quadratic += D[i] * D[i];
            linear += 2 * D[i] * offset;
        }
        const float t = quadratic > 0 ? std::clamp(-linear / (2 * quadratic), t0, t1) : t0;
        // Measured again at t rather than from the quadratic's coefficients, which cancel badly far from the box.
        best = std::min(best, PointBoxDistanceSquared(a + d * t, halfExtents));
    }
    return best;
}

}  // namespace engine::physics
