#include "platform/engine/navigation/NavGeometry.h"

#include <cmath>

namespace engine {

namespace {

struct Axes {
    Vector3 x, y, z;  // half extents along the box's own axes, in world space
};

Axes AxesOf(const NavBox& box) {
    const Quaternion turn = Quaternion::Euler({0, box.yRotation, 0});
    return {turn * Vector3{box.halfExtents.x, 0, 0}, Vector3{0, box.halfExtents.y, 0},
            turn * Vector3{0, 0, box.halfExtents.z}};
}

}  // namespace

std::array<Vector3, 4> NavBox::Outline() const {
    const Axes a = AxesOf(*this);
    return {center - a.x - a.z, center - a.x + a.z, center + a.x + a.z, center + a.x - a.z};
}

bool NavBox::ContainsFromAbove(Vector3 point) const {
    const Axes a = AxesOf(*this);
    const Vector3 d{point.x - center.x, 0, point.z - center.z};
    // The axes are half extents long: a point inside projects onto each at less than its length squared.
    const auto within = [&](Vector3 axis) {
        const float along = d.x * axis.x + d.z * axis.z;
        return std::abs(along) < axis.x * axis.x + axis.z * axis.z;
    };
    return within(a.x) && within(a.z);
}

void NavGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

void NavGeometry::AddBox(const NavBox& box) {
    const Axes a = AxesOf(box);
    // Each face spans u and v from its corner; cross(u, v) points out of the box, which is what "faces up" means
    // for the top.
    struct Face {
        Vector3 normal, u, v;
    };
    const Face faces[] = {{a.y, a.z, a.x},  {-a.y, a.x, a.z}, {a.x, a.y, a.z},
                          {-a.x, a.z, a.y}, {a.z, a.x, a.y},  {-a.z, a.y, a.x}};
    for (const Face& f : faces) {
        const Vector3 corner = box.center + f.normal - f.u - f.v;
        const Vector3 across = corner + f.u * 2 + f.v * 2;
        AddTriangle(corner, corner + f.u * 2, across);
        AddTriangle(corner, across, corner + f.v * 2);
    }
}

}  // namespace engine
