/*
 * Checks the geometry helpers that turn an obstacle's box into the shape carved out for
 * navigation: growing it by the agent's size, straightening quarter turns, bounding it and
 * splitting it. The split test measures its pieces through CacheBounds, so a change to those
 * bounds also shifts its tile counts.
 */
#include "platform/engine/navigation/ObstacleCarving.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::nav {
namespace {

TEST(ObstacleCarving, CarvedBoxKeepsAnAgentAwayAndCutsTheGroundBelow) {
    NavBuildSettings settings;
    settings.agentRadius = 0.5f;
    settings.agentHeight = 2;
    // Sideways the half extents grow by the radius, 2 + 0.5 and 0.25 + 0.5. The height is added
    // below alone: the box spanned 0 to 3 and now spans -2 to 3.
    const NavBox carved = CarvedBox({{1, 1.5f, 2}, {2, 1.5f, 0.25f}, 30}, settings);
    EXPECT_FLOAT_EQ(carved.halfExtents.x, 2.5f);
    EXPECT_FLOAT_EQ(carved.halfExtents.z, 0.75f);
    EXPECT_FLOAT_EQ(carved.center.y + carved.halfExtents.y, 3) << "top unchanged";
    EXPECT_FLOAT_EQ(carved.center.y - carved.halfExtents.y, -2) << "bottom an agent height lower";
    EXPECT_EQ(carved.yRotation, 30);
}

TEST(ObstacleCarving, QuarterTurnsBecomeStraightBoxes) {
    const struct {
        float turn;
        float expectedTurn;
        bool swapped;
    } cases[] = {{0, 0, false},  {90, 0, true},  {-90, 0, true},  {180, 0, false},
                 {270, 0, true}, {450, 0, true}, {30, 30, false}, {90.5f, 90.5f, false}};
    // An odd number of quarter turns swaps x and z, so 450 (360 + 90) acts like 90. The angles 30
    // and 90.5 must come back untouched.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turn);
        const NavBox box = Straightened({{0, 0, 0}, {3, 1, 1}, c.turn});
        EXPECT_EQ(box.yRotation, c.expectedTurn);
        EXPECT_EQ(box.halfExtents.x, c.swapped ? 1 : 3);
        EXPECT_EQ(box.halfExtents.z, c.swapped ? 3 : 1);
    }
}

TEST(ObstacleCarving, CacheBoundsOfATurnedBoxAreASquareAroundIt) {
    Vector3 min, max;
    CacheBounds({{1, 2, 3}, {2, 1, 0.5f}, 0}, min, max);
    EXPECT_EQ(min, (Vector3{-1, 1, 2.5f}));
    EXPECT_EQ(max, (Vector3{3, 3, 3.5f}));
    CacheBounds({{0, 0, 0}, {2, 1, 0.5f}, 10}, min, max);
    // 2.82 is 1.41 times the larger half extent, 2, on both axes, although the corner lies about
    // 2.06 from the centre.
    EXPECT_FLOAT_EQ(max.x, 2.82f);
    EXPECT_FLOAT_EQ(max.z, 2.82f);
    EXPECT_FLOAT_EQ(max.y, 1);
}

TEST(ObstacleCarving, SplitPiecesFitTheTileLimitAndCoverTheBox) {
    // One "tile" for every 5 m of each side the piece's straight bounds reach into.
    auto tilesOf = [](const NavBox& piece) {
        Vector3 min, max;
        CacheBounds(piece, min, max);
        const auto span = [](float lo, float hi) {
            return static_cast<int>(std::floor(hi / 5) - std::floor(lo / 5)) + 1;
        };
        return span(min.x, max.x) * span(min.z, max.z);
    };
    for (float turn : {0.0f, 35.0f}) {
        SCOPED_TRACE(turn);
        // Unturned, the wall spans x from -30.5 to 31.5 and touches 14 tiles in one row, so the
        // limit of 8 forces a split.
        const NavBox wall{{0.5f, 2, -3}, {31, 2, 0.75f}, turn};
        const std::vector<NavBox> pieces = SplitBox(wall, tilesOf, 8);
        ASSERT_GT(pieces.size(), 1u);
        float length = 0;
        Vector3 centroid;
        for (const NavBox& piece : pieces) {
            EXPECT_LE(tilesOf(piece), 8);
            EXPECT_EQ(piece.yRotation, turn);
            EXPECT_FLOAT_EQ(piece.halfExtents.z, 0.75f);
            length += 2 * piece.halfExtents.x;
            // Each centre is weighted by its piece's half length, so pieces of unequal length
            // still average to the wall's centre.
            centroid += piece.center * piece.halfExtents.x;
        }
        EXPECT_FLOAT_EQ(length, 62);
        centroid = centroid / (length / 2);
        EXPECT_NEAR(Vector3::Distance(centroid, wall.center), 0, 1e-3f);
    }
    const NavBox small{{0, 0, 0}, {1, 1, 1}, 0};
    EXPECT_EQ(SplitBox(small, tilesOf, 8).size(), 1u);
}

}  // namespace
}  // namespace engine::nav
