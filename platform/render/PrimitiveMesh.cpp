#include "platform/render/PrimitiveMesh.h"

#include <cmath>

namespace render {

namespace {

using engine::Vector3;

constexpr int SEGMENTS = 16;  // around the y axis: round enough at a unit's size on screen

// Keeps every triangle facing out, whichever way round the builder listed it; drops the ones with no area (the
// poles of a sphere).
void AddTriangle(PrimitiveMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const MeshVertex& va = mesh.vertices[a];
    const MeshVertex& vb = mesh.vertices[b];
    const MeshVertex& vc = mesh.vertices[c];
    const Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
    if (face.SqrMagnitude() < 1e-12f)
        return;
    const bool outward = Vector3::Dot(face, va.normal + vb.normal + vc.normal) > 0;
    mesh.indices.insert(mesh.indices.end(), {a, outward ? b : c, outward ? c : b});
}

std::uint32_t AddVertex(PrimitiveMesh& mesh, Vector3 position, Vector3 normal) {
    mesh.vertices.push_back({position, normal.Normalized()});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// A point of a profile turned about the y axis: its radius and height, and its normal's outward and up parts.
struct ProfilePoint {
    float radius, y, normalOut, normalUp;
};

// The surface swept by a profile, bottom to top, turned once about the y axis.
void Lathe(PrimitiveMesh& mesh, const std::vector<ProfilePoint>& profile) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= SEGMENTS; ++s) {
            const float angle = 2 * engine::math::kPi * static_cast<float>(s) / SEGMENTS;
            const float c = std::cos(angle), sn = std::sin(angle);
            AddVertex(mesh, {p.radius * c, p.y, p.radius * sn}, {p.normalOut * c, p.normalUp, p.normalOut * sn});
        }
    }
    const std::uint32_t row = SEGMENTS + 1;
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (std::uint32_t s = 0; s < SEGMENTS; ++s) {
            const std::uint32_t a = first + i * row + s, b = a + 1, c = a + row, d = c + 1;
            AddTriangle(mesh, a, b, d);
            AddTriangle(mesh, a, d, c);
        }
    }
}

// A flat round end at height y facing up (+1) or down (-1).
void Disc(PrimitiveMesh& mesh, float y, float facing) {
    const std::uint32_t centre = AddVertex(mesh, {0, y, 0}, {0, facing, 0});
    for (int s = 0; s <= SEGMENTS; ++s) {
        const float angle = 2 * engine::math::kPi * static_cast<float>(s) / SEGMENTS;
        AddVertex(mesh, {0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, {0, facing, 0});
    }
    for (std::uint32_t s = 0; s < SEGMENTS; ++s)
        AddTriangle(mesh, centre, centre + 1 + s, centre + 2 + s);
}

// Half an ellipsoid of radius 0.5 across and `height` up, on top of (up) or under (down) the height `base`.
void Dome(std::vector<ProfilePoint>& profile, float base, float height, bool up) {
    constexpr int RINGS = 4;
    for (int i = 0; i <= RINGS; ++i) {
        const float t = static_cast<float>(up ? i : RINGS - i) / RINGS;  // 0 at the rim, 1 at the pole
        const float angle = t * engine::math::kPi / 2;
        const float radius = 0.5f * std::cos(angle);
        const float rise = height * std::sin(angle);
        // The ellipsoid's normal: its gradient, (x / a², y / b²).
        const Vector3 n = Vector3{radius / 0.25f, rise / (height * height), 0}.Normalized();
        profile.push_back({radius, up ? base + rise : base - rise, n.x, up ? n.y : -n.y});
    }
}

PrimitiveMesh Box() {
    PrimitiveMesh mesh;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3 n : normals) {
        // Two directions across the face.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        const Vector3 v = Vector3::Cross(n, u);
        const Vector3 centre = n * 0.5f;
        const std::uint32_t a = AddVertex(mesh, centre - u * 0.5f - v * 0.5f, n);
        const std::uint32_t b = AddVertex(mesh, centre + u * 0.5f - v * 0.5f, n);
        const std::uint32_t c = AddVertex(mesh, centre + u * 0.5f + v * 0.5f, n);
        const std::uint32_t d = AddVertex(mesh, centre - u * 0.5f + v * 0.5f, n);
        AddTriangle(mesh, a, b, c);
        AddTriangle(mesh, a, c, d);
    }
    return mesh;
}

PrimitiveMesh Sphere() {
    PrimitiveMesh mesh;
    std::vector<ProfilePoint> profile;
    constexpr int RINGS = 10;
    for (int i = 0; i <= RINGS; ++i) {
        const float angle = engine::math::kPi * (static_cast<float>(i) / RINGS - 0.5f);
        profile.push_back({0.5f * std::cos(angle), 0.5f * std::sin(angle), std::cos(angle), std::sin(angle)});
    }
    Lathe(mesh, profile);
    return mesh;
}

PrimitiveMesh Capsule() {
    PrimitiveMesh mesh;
    std::vector<ProfilePoint> profile;
    Dome(profile, -0.25f, 0.25f, false);
    Dome(profile, 0.25f, 0.25f, true);
    Lathe(mesh, profile);
    return mesh;
}

PrimitiveMesh Cylinder() {
    PrimitiveMesh mesh;
    Lathe(mesh, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}});
    Disc(mesh, 0.5f, 1);
    Disc(mesh, -0.5f, -1);
    return mesh;
}

PrimitiveMesh Cone() {
    PrimitiveMesh mesh;
    // The side leans in by half a unit over its unit height.
    const Vector3 n = Vector3{1, 0.5f, 0}.Normalized();
    Lathe(mesh, {{0.5f, -0.5f, n.x, n.y}, {0, 0.5f, n.x, n.y}});
    Disc(mesh, -0.5f, -1);
    return mesh;
}

PrimitiveMesh Plane() {
    PrimitiveMesh mesh;
    const Vector3 up{0, 1, 0};
    const std::uint32_t a = AddVertex(mesh, {-0.5f, 0, -0.5f}, up);
    const std::uint32_t b = AddVertex(mesh, {0.5f, 0, -0.5f}, up);
    const std::uint32_t c = AddVertex(mesh, {0.5f, 0, 0.5f}, up);
    const std::uint32_t d = AddVertex(mesh, {-0.5f, 0, 0.5f}, up);
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
    return mesh;
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(engine::Primitive primitive) {
    switch (primitive) {
        case engine::Primitive::Box:
            return Box();
        case engine::Primitive::Sphere:
            return Sphere();
        case engine::Primitive::Capsule:
            return Capsule();
        case engine::Primitive::Cylinder:
            return Cylinder();
        case engine::Primitive::Cone:
            return Cone();
        case engine::Primitive::Plane:
            return Plane();
    }
    return Box();
}

}  // namespace render
