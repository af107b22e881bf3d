/*
 * Checks the triangle geometry that a navigation mesh is built from: boxes given by centre, half
 * extents and a turn in degrees, and loose triangles. Two helpers read a triangle back through the
 * index list, one giving its normal and one its centre, so the tests judge facing and position
 * from the stored data. The tests depend on winding, since a triangle faces the side from which
 * its corners run clockwise. They also pin the turn to the direction of the engine's own rotation.
 */
#include "platform/engine/navigation/NavGeometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Not normalized: the length is twice the triangle's area, so only the sign of a dot product or
// component may be used directly.
Vector3 Normal(const NavGeometry& g, int triangle) {
    const Vector3 a = g.vertices[g.indices[3 * triangle]];
    const Vector3 b = g.vertices[g.indices[3 * triangle + 1]];
    const Vector3 c = g.vertices[g.indices[3 * triangle + 2]];
    return Vector3::Cross(b - a, c - a);
}

Vector3 Centroid(const NavGeometry& g, int triangle) {
    Vector3 sum;
    for (int i = 0; i < 3; ++i) {
        sum += g.vertices[g.indices[3 * triangle + i]];
    }
    return sum / 3;
}

TEST(NavGeometry, ABoxContainsFromAboveWhatLiesInsideItsTurnedOutlineAtAnyHeight) {
    // 4 m along x and 2 m along z before the turn; turned 90 degrees it lies 2 m along x and 4 m along z.
    const NavBox box{{1, 0, 1}, {2, 0.5f, 1}, 90};
    // Turned, the box covers x in [0, 2] and z in [-1, 3]. The points at z = 2.9 and x = 2.1 would
    // swap their answers if the turn were ignored.
    struct Case {
        Vector3 point;
        bool inside;
    };
    const Case cases[] = {
        {.point = {1, 0, 1}, .inside = true},     {.point = {1, 40, 2.9f}, .inside = true},
        {.point = {1.9f, -3, 1}, .inside = true}, {.point = {2.1f, 0, 1}, .inside = false},
        {.point = {1, 0, 3.1f}, .inside = false}, {.point = {3.5f, 0, 1}, .inside = false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.ContainsFromAbove(c.point), c.inside) << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
}

TEST(NavGeometry, BoxFacesPointOutwardAndItsTopFacesUpAtAnyTurn) {
    for (float turn : {0.0f, 30.0f, 90.0f, -135.0f}) {
        SCOPED_TRACE(turn);
        NavGeometry g;
        const NavBox box{{1, 2, 3}, {2, 0.5f, 1}, turn};
        g.AddBox(box);
        ASSERT_EQ(g.TriangleCount(), 12);
        int facingUp = 0;
        for (int t = 0; t < g.TriangleCount(); ++t) {
            const Vector3 n = Normal(g, t);
            // In a convex box the line from its centre to a face's centroid points outward, so a
            // positive dot product proves the winding.
            EXPECT_GT(Vector3::Dot(n, Centroid(g, t) - box.center), 0) << "triangle " << t;
            if (n.Normalized().y > 0.99f) {
                ++facingUp;
                // The top lies at centre height plus half height, 2 + 0.5.
                EXPECT_FLOAT_EQ(Centroid(g, t).y, 2.5f);
            }
        }
        EXPECT_EQ(facingUp, 2);
    }
}

TEST(NavGeometry, OutlineTurnsLikeTheEngineRotation) {
    const NavBox box{{5, 1, -2}, {2, 1, 0.5f}, 40};
    const auto outline = box.Outline();
    const Quaternion turn = Quaternion::Euler({0, 40, 0});
    // Corner 2 is the one at +x and +z before the turn.
    const Vector3 expected = box.center + turn * Vector3{2, 0, 0.5f};
    EXPECT_NEAR(outline[2].x, expected.x, 1e-5f);
    EXPECT_NEAR(outline[2].y, expected.y, 1e-5f);
    EXPECT_NEAR(outline[2].z, expected.z, 1e-5f);
    // Opposite corners mirror each other through the centre.
    EXPECT_NEAR((outline[0] + outline[2] - box.center * 2).Magnitude(), 0, 1e-5f);
    EXPECT_NEAR((outline[1] + outline[3] - box.center * 2).Magnitude(), 0, 1e-5f);
}

TEST(NavGeometry, AddTriangleAppendsAfterExistingVertices) {
    NavGeometry g;
    g.AddBox({{0, 0, 0}, {1, 1, 1}});
    const auto before = static_cast<int>(g.vertices.size());
    g.AddTriangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    ASSERT_EQ(g.TriangleCount(), 13);
    // The box takes indices 0 to 35 (12 triangles of 3), so the new triangle starts at 36 and must
    // count from the vertices already there.
    EXPECT_EQ(g.indices[36], before);
    EXPECT_EQ(g.indices[38], before + 2);
    EXPECT_GT(Normal(g, 12).y, 0);  // clockwise seen from above faces up
}

}  // namespace
}  // namespace engine
