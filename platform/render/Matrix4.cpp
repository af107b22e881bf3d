/*
 * Builds the model, view and projection matrices and applies them to points. Points are column
 * vectors, so in a product the right-hand matrix acts first: projection * view * model takes a
 * model point to clip space.
 */
#include "platform/render/Matrix4.h"

#include <cmath>

namespace render {

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.at(row, k) * b.at(k, column);
            r.at(row, column) = sum;
        }
    }
    return r;
}

engine::Vector3 Matrix4::TransformPoint(engine::Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// TransformPoint leaves out the bottom row; here it gives w, kept away from 0 so the division
// stays finite.
engine::Vector3 Matrix4::Project(engine::Vector3 p) const {
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    return TransformPoint(p) / (std::abs(w) > 1e-12f ? w : 1e-12f);
}

// The columns are the rotated axes, each stretched by its scale, followed by the position.
Matrix4 Matrix4::TRS(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale) {
    const engine::Vector3 x = rotation * engine::Vector3::Right() * scale.x;
    const engine::Vector3 y = rotation * engine::Vector3::Up() * scale.y;
    const engine::Vector3 z = rotation * engine::Vector3::Forward() * scale.z;
    Matrix4 r;
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

// A rotation's inverse is its transpose, so the axes become rows, which needs a unit `rotation`.
// Unturned at (0, 0, 5), the world point (0, 0, 7) gets z = 7 - 5 = 2.
Matrix4 Matrix4::View(engine::Vector3 position, engine::Quaternion rotation) {
    const engine::Vector3 x = rotation * engine::Vector3::Right();
    const engine::Vector3 y = rotation * engine::Vector3::Up();
    const engine::Vector3 z = rotation * engine::Vector3::Forward();
    Matrix4 r;
    const engine::Vector3 axes[3] = {x, y, z};
    for (int row = 0; row < 3; ++row) {
        const engine::Vector3 a = axes[row];
        r.at(row, 0) = a.x;
        r.at(row, 1) = a.y;
        r.at(row, 2) = a.z;
        r.at(row, 3) = -engine::Vector3::Dot(a, position);
    }
    return r;
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float near, float far) {
    const float f = 1.0f / std::tan(verticalFovDegrees * engine::math::kDeg2Rad / 2);
    Matrix4 r;
    // The default is the identity, whose last 1 would otherwise be added to w; w must equal z
    // alone.
    r.m.fill(0);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // With near 1 and far 3 these are 2 and -3: z = 1 gives -1 / 1 = -1, z = 3 gives 3 / 3 = 1.
    r.at(2, 2) = (far + near) / (far - near);
    r.at(2, 3) = -2 * far * near / (far - near);
    r.at(3, 2) = 1;
    return r;
}

// Keeps the identity's bottom row, so w stays 1 and depth is linear; near and far must differ.
Matrix4 Matrix4::Orthographic(float halfWidth, float halfHeight, float near, float far) {
    Matrix4 r;
    r.at(0, 0) = 1 / halfWidth;
    r.at(1, 1) = 1 / halfHeight;
    r.at(2, 2) = 2 / (far - near);
    r.at(2, 3) = -(far + near) / (far - near);
    return r;
}

}  // namespace render
