/*
 * Checks the meshes built for the primitive shapes and the two ways a detail level is picked for
 * them. Level 0 is the finest and LEVELS - 1 the coarsest. Built meshes are tested for bounds,
 * unit normals and winding, and their size must agree with TriangleCount. The fixed counts in the
 * second test are also the numbers that the budget test adds up, so a change to a shape's
 * subdivision affects both. The last test applies the budget rule to mesh files read from the
 * assets folder.
 */
#include "platform/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace render {
namespace {

using engine::Primitive;
using engine::Vector3;

// Compares by component, so a failure tells which axis is off.
void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

TEST(PrimitiveMeshTest, EveryShapeAtEveryLevelKeepsWithinItsBoundsWithOutwardFacingTriangles) {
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
    for (const Case& c : cases)
        for (int level = 0; level < PrimitiveMesh::LEVELS; ++level) {
            SCOPED_TRACE(std::string(engine::PrimitiveName(c.primitive)) + " at level " + std::to_string(level));
            const PrimitiveMesh mesh = PrimitiveMesh::Build(c.primitive, level);
            ASSERT_FALSE(mesh.indices.empty());
            // Three indices make a triangle; the loop below reads i + 1 and i + 2 without a check
            // of its own.
            ASSERT_EQ(mesh.indices.size() % 3, 0u);

            // The box starts inside out, so the first vertex sets both corners.
            Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
            for (const MeshVertex& v : mesh.vertices) {
                lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
                hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
                EXPECT_NEAR(v.normal.Magnitude(), 1, 1e-4);
            }
            // Only the finest level has to touch the cube on z as well; the coarser ones are held
            // to looser rules below.
            if (level == 0) {
                ExpectNear(lo, c.min, "lowest corner");
                ExpectNear(hi, c.max, "highest corner");
            }
            // Coarser polygons keep within the cube, spanning its height and its width across x.
            EXPECT_NEAR(lo.y, c.min.y, 1e-4);
            EXPECT_NEAR(hi.y, c.max.y, 1e-4);
            // Inequalities here, because a polygon with few sides can have corners at both ends of
            // x and none at the ends of z.
            EXPECT_GE(lo.z, c.min.z - 1e-4f);
            EXPECT_LE(hi.z, c.max.z + 1e-4f);
            EXPECT_NEAR(lo.x, c.min.x, 1e-4);
            EXPECT_NEAR(hi.x, c.max.x, 1e-4);

            // Every shape is convex around its origin (the plane faces up): a face looks away from the centre.
            int inward = 0;
            for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
                const MeshVertex& a = mesh.vertices[mesh.indices[i]];
                const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
                const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
                // The cross product follows the order of the indices: swapping two corners turns
                // it round. Its length is twice the triangle's area, so a triangle squashed to a
                // line gives zero and is counted as inward too.
                const Vector3 face = Vector3::Cross(b.position - a.position, d.position - a.position);
                const Vector3 centroid = (a.position + b.position + d.position) / 3;
                // The plane passes through the origin, so its centroids lie in the plane itself
                // and would give a dot product of zero with its face.
                const Vector3 away = c.primitive == Primitive::Plane ? Vector3::Up() : centroid;
                // Winding and stored normal are tested separately, since either can be wrong while
                // the other is right.
                if (Vector3::Dot(face, away) <= 0 || Vector3::Dot(a.normal, away) <= 0)
                    ++inward;
            }
            // Counted first and checked once, which gives one failure per mesh instead of one per
            // triangle.
            EXPECT_EQ(inward, 0);
            // Budgets are decided from TriangleCount, so it must agree with what Build really
            // produces.
            EXPECT_EQ(PrimitiveMesh::TriangleCount(c.primitive, level), mesh.indices.size() / 3);
        }
}

TEST(PrimitiveMeshTest, RoundShapesTakeFewerTrianglesAtEachCoarserLevel) {
    struct Case {
        Primitive primitive;
        std::size_t triangles[PrimitiveMesh::LEVELS];
    };
    // Boxes and planes have nothing to simplify and keep their count; the round shapes must shrink
    // at each step.
    const Case cases[] = {
        {.primitive = Primitive::Box, .triangles = {12, 12, 12, 12}},
        {.primitive = Primitive::Sphere, .triangles = {288, 48, 24, 8}},
        {.primitive = Primitive::Capsule, .triangles = {256, 64, 24, 16}},
        {.primitive = Primitive::Cylinder, .triangles = {60, 28, 20, 12}},
        {.primitive = Primitive::Cone, .triangles = {30, 14, 10, 6}},
        {.primitive = Primitive::Plane, .triangles = {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::PrimitiveName(c.primitive)));
        for (int level = 0; level < PrimitiveMesh::LEVELS; ++level)
            EXPECT_EQ(PrimitiveMesh::TriangleCount(c.primitive, level), c.triangles[level]) << "level " << level;
    }
}

TEST(PrimitiveMeshTest, TheLevelFollowsTheSizeOnScreen) {
    struct Case {
        float pixels;
        int level;
    };
    // The cases close in on the level changes: 26 pixels still gets level 0 and 25 gets level 1;
    // level 2 starts somewhere from 10 up to below 15, and level 3 somewhere from 6 up to below
    // 10.
    for (const Case& c :
         {Case{.pixels = 400, .level = 0}, Case{.pixels = 26, .level = 0}, Case{.pixels = 25, .level = 1},
          Case{.pixels = 15, .level = 1}, Case{.pixels = 10, .level = 2}, Case{.pixels = 6, .level = 3},
          Case{.pixels = 0, .level = 3}}) {
        EXPECT_EQ(PrimitiveMesh::LevelFor(c.pixels), c.level) << c.pixels << " pixels";
    }
}

TEST(PrimitiveMeshTest, AMeshTakesTheFinestLevelWithinItsBudget) {
    // The budget text is spliced in before the closing brace, so it brings its own leading comma,
    // and an empty string leaves the key out.
    const auto mesh = [](const char* budget) {
        return engine::MeshAsset::Parse(
            std::string(R"({"parts": [{"primitive": "Sphere"}, {"primitive": "Box"}])") + budget + "}", "M.mesh.json");
    };
    EXPECT_EQ(PrimitiveMesh::FinestLevelWithin(mesh("")), 0) << "no budget";
    // At level 0 the sphere's 288 and the box's 12 make exactly 300: a budget that is just met
    // counts as kept.
    EXPECT_EQ(PrimitiveMesh::FinestLevelWithin(mesh(R"(, "triangleBudget": 300)")), 0);
    // One triangle short of level 0, so the next level is taken: 48 + 12 = 60.
    EXPECT_EQ(PrimitiveMesh::FinestLevelWithin(mesh(R"(, "triangleBudget": 299)")), 1);
    // Level 2 needs 24 + 12 = 36, again an exact fit.
    EXPECT_EQ(PrimitiveMesh::FinestLevelWithin(mesh(R"(, "triangleBudget": 36)")), 2);
    // Even the coarsest level needs 8 + 12 = 20, so nothing fits and the last level is the
    // fallback.
    EXPECT_EQ(PrimitiveMesh::FinestLevelWithin(mesh(R"(, "triangleBudget": 3)")), PrimitiveMesh::LEVELS - 1)
        << "the coarsest where none fits";
}

// Every unit of the shipped content keeps within 200 triangles at its finest.
TEST(PrimitiveMeshTest, TheShippedUnitsKeepWithinTheirBudget) {
    for (const char* unit : {"Swordsman", "Archer", "Heavy", "Soldier", "Bowman", "Brute"}) {
        SCOPED_TRACE(unit);
        const std::string file = std::string(KARVOLD_SOURCE_DIR) + "/assets/Meshes/" + unit + ".mesh.json";
        std::ifstream in(file);
        // The parentheses round the first iterator keep this from being parsed as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const engine::MeshAsset mesh = engine::MeshAsset::Parse(text, file);
        // Zero or less would pass the upper limit on the next line, so it is ruled out first.
        EXPECT_GT(mesh.triangleBudget, 0);
        EXPECT_LE(mesh.triangleBudget, 200);
        const int finest = PrimitiveMesh::FinestLevelWithin(mesh);
        // The chosen level alone proves nothing, as FinestLevelWithin falls back to the coarsest
        // when none fits; the count has to be compared as well.
        EXPECT_LE(PrimitiveMesh::TriangleCount(mesh, finest), static_cast<std::size_t>(mesh.triangleBudget));
        EXPECT_LE(PrimitiveMesh::TriangleCount(mesh, PrimitiveMesh::LEVELS - 1),
                  PrimitiveMesh::TriangleCount(mesh, finest));
    }
}

}  // namespace
}  // namespace render
