/*
 * Pins down the list helpers and the random generator they draw from. Shuffle is tested in two
 * ways: with a scripted generator, which fixes the outcome and records the ranges requested, and
 * with two equally seeded real ones, which must agree. The error cases also check that a failed
 * Swap leaves the list as it was.
 */
#include "core/util/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/Random.h"

namespace TorvaneInt::Extensions {
namespace {

// Hands out the numbers it is given, one per draw, and keeps the ranges it was asked for.
struct ScriptedRandom {
    std::vector<std::int32_t> draws;
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue) {
        asked.emplace_back(minValue, maxValue);
        // The range was stored just above, so size() - 1 is the index of the current draw. A
        // script therefore needs at least as many draws as Shuffle makes, one per element in the
        // cases below.
        const std::int32_t draw = draws[asked.size() - 1];
        EXPECT_GE(draw, minValue);
        // Where both bounds are equal, the lower bound itself is still an allowed draw, matching
        // engine::Random, whose Next(5, 5) returns 5.
        EXPECT_LT(draw, std::max(maxValue, minValue + 1));
        return draw;
    }
};

TEST(ListExtensionsTest, ShuffleSwapsEachPositionWithADrawFromTheRestOfTheList) {
    // In "reverse", abcd with draw 3 at position 0 becomes dbca, draw 2 at position 1 makes it
    // dcba, and the last two draws swap positions with themselves. The lower bound asked for rises
    // with the position, so elements already placed aren't moved again.
    const struct {
        const char* name;
        std::vector<char> list;
        std::vector<std::int32_t> draws;
        std::vector<char> shuffled;
        std::vector<std::pair<std::int32_t, std::int32_t>> asked;
    } cases[] = {
        {.name = "one element", .list = {'a'}, .draws = {0}, .shuffled = {'a'}, .asked = {{0, 1}}},
        {.name = "reverse",
         .list = {'a', 'b', 'c', 'd'},
         .draws = {3, 2, 2, 3},
         .shuffled = {'d', 'c', 'b', 'a'},
         .asked = {{0, 4}, {1, 4}, {2, 4}, {3, 4}}},
        {.name = "rotate",
         .list = {'a', 'b', 'c'},
         .draws = {1, 2, 2},
         .shuffled = {'b', 'c', 'a'},
         .asked = {{0, 3}, {1, 3}, {2, 3}}},
        {.name = "empty", .list = {}, .draws = {}, .shuffled = {}, .asked = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> list = c.list;
        ScriptedRandom rnd{.draws = c.draws, .asked = {}};
        ListExtensions::Shuffle(list, &rnd);
        EXPECT_EQ(list, c.shuffled);
        EXPECT_EQ(rnd.asked, c.asked);
    }
}

TEST(ListExtensionsTest, SeededShuffleRepeatsAndKeepsEveryElement) {
    std::array<int, 8> first{0, 1, 2, 3, 4, 5, 6, 7};
    std::array<int, 8> second = first;
    engine::Random a(1234), b(1234);
    ListExtensions::Shuffle(first, &a);
    ListExtensions::Shuffle(second, &b);
    EXPECT_EQ(first, second);
    std::array<int, 8> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_NE(first, (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7})) << "seed 1234 moves something";
}

TEST(ListExtensionsTest, SwapAndRandomItem) {
    std::vector<int> list{1, 2, 3};
    ListExtensions::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    // RandomItem is given no generator, so the static one is seeded first. The check asks only
    // that the item comes from the list, not which one it is.
    engine::Random::InitState(7);
    const int item = ListExtensions::RandomItem(list);
    EXPECT_NE(std::find(list.begin(), list.end(), item), list.end());
}

TEST(ListExtensionsTest, Errors) {
    std::vector<int> list{1, 2};
    std::vector<int> empty;
    EXPECT_THROW(ListExtensions::Swap(list, 0, 2), engine::IndexOutOfRangeError);
    EXPECT_EQ(list, (std::vector<int>{1, 2})) << "a failed swap moves nothing";
    EXPECT_THROW(ListExtensions::RandomItem(empty), engine::IndexOutOfRangeError);
    // The cast gives the null pointer a type: Shuffle is called with pointers to different
    // generator classes here, and a bare nullptr names none of them.
    EXPECT_THROW(ListExtensions::Shuffle(list, static_cast<engine::Random*>(nullptr)), engine::NullReferenceError);
}

TEST(RandomTest, NextStaysInItsRangeAndRefusesAnInvertedOne) {
    engine::Random rnd(99);
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t n = rnd.Next(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
    }
    EXPECT_EQ(rnd.Next(5, 5), 5);
    // A range one wide leaves a single possible result, here at the lowest end of the 32-bit
    // integers.
    EXPECT_EQ(rnd.Next(INT32_MIN, INT32_MIN + 1), INT32_MIN);
    EXPECT_THROW(rnd.Next(2, 1), engine::ArgumentError);
}

}  // namespace
}  // namespace TorvaneInt::Extensions
