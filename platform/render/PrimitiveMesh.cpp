#include "platform/render/PrimitiveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace render {

namespace {

using engine::Vector3;

// Sides around the y axis, rings of a sphere and of each end of a capsule, finest first. The finest is round at a
// castle tower's size on screen; each coarser one keeps an edge within about a pixel of the true outline down to the
// projected sizes of WorldRenderer's level choice.
struct Detail {
    int segments, sphereRings, domeRings;
};
constexpr Detail DETAILS[PrimitiveMesh::LEVELS] = {{16, 10, 4}, {8, 4, 2}, {6, 3, 1}, {4, 2, 1}};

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
void Lathe(PrimitiveMesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2 * engine::math::kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(angle), sn = std::sin(angle);
            AddVertex(mesh, {p.radius * c, p.y, p.radius * sn}, {p.normalOut * c, p.normalUp, p.normalOut * sn});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (std::uint32_t s = 0; s + 1 < row; ++s) {
            const std::uint32_t a = first + i * row + s, b = a + 1, c = a + row, d = c + 1;
            AddTriangle(mesh, a, b, d);
            AddTriangle(mesh, a, d, c);
        }
    }
}

// A flat round end at height y facing up (+1) or down (-1): a fan from its first rim point, which needs two
// triangles fewer than one from a centre.
void Disc(PrimitiveMesh& mesh, float y, float facing, int segments) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int s = 0; s < segments; ++s) {
        const float angle = 2 * engine::math::kPi * static_cast<float>(s) / static_cast<float>(segments);
        AddVertex(mesh, {0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, {0, facing, 0});
    }
    for (auto s = static_cast<std::uint32_t>(1); s + 1 < static_cast<std::uint32_t>(segments); ++s)
        AddTriangle(mesh, first, first + s, first + s + 1);
}

// Half an ellipsoid of radius 0.5 across and `height` up, on top of (up) or under (down) the height `base`.
void Dome(std::vector<ProfilePoint>& profile, float base, float height, bool up, int rings) {
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(up ? i : rings - i) / static_cast<float>(rings);  // 0 rim, 1 pole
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

PrimitiveMesh Sphere(const Detail& d) {
    PrimitiveMesh mesh;
    std::vector<ProfilePoint> profile;
    // An odd number of rings has none on the equator: the widest ones are pushed out to the sphere's width.
    const float widest =
        std::cos(engine::math::kPi / 2 * static_cast<float>(d.sphereRings % 2) / static_cast<float>(d.sphereRings));
    for (int i = 0; i <= d.sphereRings; ++i) {
        const float angle = engine::math::kPi * (static_cast<float>(i) / static_cast<float>(d.sphereRings) - 0.5f);
        profile.push_back({0.5f * std::cos(angle) / widest, 0.5f * std::sin(angle), std::cos(angle), std::sin(angle)});
    }
    Lathe(mesh, profile, d.segments);
    return mesh;
}

PrimitiveMesh Capsule(const Detail& d) {
    PrimitiveMesh mesh;
    std::vector<ProfilePoint> profile;
    Dome(profile, -0.25f, 0.25f, false, d.domeRings);
    Dome(profile, 0.25f, 0.25f, true, d.domeRings);
    Lathe(mesh, profile, d.segments);
    return mesh;
}

PrimitiveMesh Cylinder(const Detail& d) {
    PrimitiveMesh mesh;
    Lathe(mesh, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, d.segments);
    Disc(mesh, 0.5f, 1, d.segments);
    Disc(mesh, -0.5f, -1, d.segments);
    return mesh;
}

PrimitiveMesh Cone(const Detail& d) {
    PrimitiveMesh mesh;
    // The side leans in by half a unit over its unit height.
    const Vector3 n = Vector3{1, 0.5f, 0}.Normalized();
    Lathe(mesh, {{0.5f, -0.5f, n.x, n.y}, {0, 0.5f, n.x, n.y}}, d.segments);
    Disc(mesh, -0.5f, -1, d.segments);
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

PrimitiveMesh PrimitiveMesh::Build(engine::Primitive primitive, int level) {
    const Detail& d = DETAILS[std::clamp(level, 0, LEVELS - 1)];
    switch (primitive) {
        case engine::Primitive::Box:
            return Box();
        case engine::Primitive::Sphere:
            return Sphere(d);
        case engine::Primitive::Capsule:
            return Capsule(d);
        case engine::Primitive::Cylinder:
            return Cylinder(d);
        case engine::Primitive::Cone:
            return Cone(d);
        case engine::Primitive::Plane:
            return Plane();
    }
    return Box();
}

std::size_t PrimitiveMesh::TriangleCount(engine::Primitive primitive, int level) {
    static const auto counts = [] {
        std::array<std::array<std::size_t, LEVELS>, std::size(engine::ALL_PRIMITIVES)> all{};
        for (engine::Primitive p : engine::ALL_PRIMITIVES)
            for (int l = 0; l < LEVELS; ++l)
                all[static_cast<std::size_t>(p)][static_cast<std::size_t>(l)] = Build(p, l).indices.size() / 3;
        return all;
    }();
    return counts[static_cast<std::size_t>(primitive)][static_cast<std::size_t>(std::clamp(level, 0, LEVELS - 1))];
}

std::size_t PrimitiveMesh::TriangleCount(const engine::MeshAsset& mesh, int level) {
    std::size_t count = 0;
    for (const engine::MeshPart& part : mesh.parts)
        count += TriangleCount(part.primitive, level);
    return count;
}

int PrimitiveMesh::FinestLevelWithin(const engine::MeshAsset& mesh) {
    if (mesh.triangleBudget <= 0)
        return 0;
    int level = 0;
    while (level + 1 < LEVELS && TriangleCount(mesh, level) > static_cast<std::size_t>(mesh.triangleBudget))
        ++level;
    return level;
}

int PrimitiveMesh::LevelFor(float pixelsAcross) {
    // A polygon of n sides strays r (1 - cos(pi / n)) from its circle of radius r.
    constexpr float SMALLEST[LEVELS - 1] = {26, 15, 7};
    int level = 0;
    while (level < LEVELS - 1 && pixelsAcross < SMALLEST[level])
        ++level;
    return level;
}

}  // namespace render
