#include "platform/engine/navigation/NeighbourGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

namespace engine::nav {
namespace {

std::vector<Vector3> Scatter(int count, float width, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> along(-width / 2, width / 2);
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        points.push_back({along(random), 0, along(random)});
    }
    return points;
}

// Every point within range is visited exactly once, whatever the spread: packed, a battlefield, or so wide that the
// cells have to grow; points below the floor never are.
TEST(NeighbourGrid, VisitsEveryPointInRangeOnceAndLeavesOutThoseBelowTheFloor) {
    struct Case {
        int count;
        float width;
        float cell;
        float range;
    };
    const Case cases[] = {
        {.count = 200, .width = 5, .cell = 1, .range = 1},
        {.count = 1000, .width = 100, .cell = 1, .range = 3},
        {.count = 50, .width = 100000, .cell = 1, .range = 2},
        {.count = 1, .width = 0, .cell = 0.5f, .range = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        std::vector<Vector3> points = Scatter(c.count, c.width, 7);
        points.push_back({0, -100, 0});  // below the floor
        NeighbourGrid grid;
        grid.Build(points, c.cell, -50);
        for (std::size_t i = 0; i < points.size(); i += 7) {
            std::multiset<int> visited;
            grid.ForEachNear(points[i], c.range, [&](int j) { visited.insert(j); });
            for (int j : visited) {
                EXPECT_EQ(visited.count(j), 1u) << "point " << j << " visited twice";
            }
            EXPECT_EQ(visited.count(static_cast<int>(points.size()) - 1), 0u);
            for (std::size_t j = 0; j + 1 < points.size(); ++j) {
                const float d = std::hypot(points[i].x - points[j].x, points[i].z - points[j].z);
                if (d <= c.range) {
                    EXPECT_EQ(visited.count(static_cast<int>(j)), 1u) << "point " << j << " at " << d << " missed";
                }
            }
        }
    }
}

// A look from beyond the points' bounds, on any side, sees exactly those within its range and never one twice.
TEST(NeighbourGrid, FromBesideThePointsItVisitsThoseInRangeOnce) {
    struct Case {
        Vector3 from;
        float range;
    };
    const Case cases[] = {
        {.from = {60, 0, 0}, .range = 5},       // right of them, out of reach
        {.from = {60, 0, 0}, .range = 15},      // right of them, reaching the nearest
        {.from = {-58, 0, 40}, .range = 12},    // off a corner
        {.from = {0, 0, -75}, .range = 30},     // below them
        {.from = {0, 0, 51}, .range = 1},       // just above the top row
        {.from = {300, 0, 300}, .range = 500},  // far off, reaching all
    };
    const std::vector<Vector3> points = Scatter(400, 100, 3);
    NeighbourGrid grid;
    grid.Build(points, 2, -50);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.z << " within " << c.range);
        std::multiset<int> visited;
        grid.ForEachNear(c.from, c.range, [&](int j) { visited.insert(j); });
        for (std::size_t j = 0; j < points.size(); ++j) {
            const int n = static_cast<int>(j);
            EXPECT_LE(visited.count(n), 1u) << "point " << j << " visited twice";
            const float d = std::hypot(c.from.x - points[j].x, c.from.z - points[j].z);
            if (d <= c.range) {
                EXPECT_EQ(visited.count(n), 1u) << "point " << j << " at " << d << " missed";
            }
        }
        EXPECT_TRUE(std::all_of(visited.begin(), visited.end(),
                                [&](int j) { return j >= 0 && j < static_cast<int>(points.size()); }));
    }
}

TEST(NeighbourGrid, EmptyOrWithEveryPointBelowTheFloorOrNotANumberItVisitsNothing) {
    NeighbourGrid grid;
    int visits = 0;
    grid.ForEachNear({}, 10, [&](int) { ++visits; });
    grid.Build({}, 1, 0);
    grid.ForEachNear({}, 10, [&](int) { ++visits; });
    grid.Build({{0, -5, 0}, {1, -5, 1}}, 1, 0);
    grid.ForEachNear({}, 10, [&](int) { ++visits; });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    grid.Build({{nan, 0, 0}, {0, 0, INFINITY}}, 1, 0);
    grid.ForEachNear({}, 10, [&](int) { ++visits; });
    EXPECT_EQ(visits, 0);
}

}  // namespace
}  // namespace engine::nav
