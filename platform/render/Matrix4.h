#pragma once

#include <array>

#include "platform/engine/Math.h"

namespace render {

// A 4 × 4 matrix of floats, stored column by column as GL takes it. The world is left-handed (x right, y up, z
// forward, as transforms have it); the projections keep that and hand GL its clip space with depth -1 at the near
// plane and 1 at the far one.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* data() const { return m.data(); }

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
    engine::Vector3 TransformPoint(engine::Vector3 p) const;
    // The point with the perspective divide.
    engine::Vector3 Project(engine::Vector3 p) const;

    // Scale, then rotation, then translation.
    static Matrix4 TRS(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale);
    // From world space into the space of something at `position` turned by `rotation` (its forward is +z).
    static Matrix4 View(engine::Vector3 position, engine::Quaternion rotation);
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float near, float far);
    // halfHeight as engine::Camera's orthographic size.
    static Matrix4 Orthographic(float halfWidth, float halfHeight, float near, float far);
};

}  // namespace render
