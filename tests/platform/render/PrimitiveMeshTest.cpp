/*
 * Builds the meshes of six primitives and checks the geometry a renderer depends on: whole
 * triangles, unit normals, an exact fit to the expected bounds and outward winding. One table
 * gives the bounds, and a single loop runs the same checks over each shape, with the flat plane as
 * the special case.
 */
#include "platform/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace render {
namespace {

using engine::Primitive;
using engine::Vector3;

void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

TEST(PrimitiveMeshTest, EveryShapeFillsItsBoundsWithOutwardFacingTriangles) {
    struct Case {
        Primitive primitive;
        Vector3 min, max;
    };
    const Case cases[] = {
        {.primitive = Primitive::Box, .min = {-0.5f, -0.5f, -0.5f}, .max = {0.5f, 0.5f, 0.5f}},
        {.primitive = Primitive::Sphere, .min = {-0.5f, -0.5f, -0.5f}, .max = {0.5f, 0.5f, 0.5f}},
        {.primitive = Primitive::Capsule, .min = {-0.5f, -0.5f, -0.5f}, .max = {0.5f, 0.5f, 0.5f}},
        {.primitive = Primitive::Cylinder, .min = {-0.5f, -0.5f, -0.5f}, .max = {0.5f, 0.5f, 0.5f}},
        {.primitive = Primitive::Cone, .min = {-0.5f, -0.5f, -0.5f}, .max = {0.5f, 0.5f, 0.5f}},
        {.primitive = Primitive::Plane, .min = {-0.5f, 0, -0.5f}, .max = {0.5f, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::PrimitiveName(c.primitive)));
        const PrimitiveMesh mesh = PrimitiveMesh::Build(c.primitive);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);

        // Starts inverted, so the first vertex replaces both corners. A mesh that is too small
        // fails as surely as one that is too large.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : mesh.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
            EXPECT_NEAR(v.normal.Magnitude(), 1, 1e-4);
        }
        ExpectNear(lo, c.min, "lowest corner");
        ExpectNear(hi, c.max, "highest corner");

        // Every shape is convex around its origin (the plane faces up): a face looks away from the centre.
        int inward = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            // Follows the order of the corners: swapping two of them would reverse it. It isn't
            // normalised, since only the sign of the dot product below matters.
            const Vector3 face = Vector3::Cross(b.position - a.position, d.position - a.position);
            const Vector3 centroid = (a.position + b.position + d.position) / 3;
            // The plane's centroids lie at height 0, so their direction from the origin says
            // nothing about which side faces up.
            const Vector3 away = c.primitive == Primitive::Plane ? Vector3::Up() : centroid;
            // A product of zero fails too, which catches triangles without area. The stored normal
            // is tested apart from the winding, because either can be wrong while the other is
            // right.
            if (Vector3::Dot(face, away) <= 0 || Vector3::Dot(a.normal, away) <= 0)
                ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

}  // namespace
}  // namespace render
