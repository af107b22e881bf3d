/*
 * Pins down how SlotMap hands out keys, retires them on erase and orders its visits.
 */
#include "platform/engine/navigation/SlotMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::nav {
namespace {

TEST(SlotMap, ErasedKeysStayDeadWhenTheirSlotIsReused) {
    SlotMap<std::string> map;
    const auto first = map.Insert("first");
    const auto second = map.Insert("second");
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    ASSERT_TRUE(map.Erase(first));
    EXPECT_FALSE(map.Erase(first));
    EXPECT_EQ(map.Find(first), nullptr);

    const auto third = map.Insert("third");
    // Even if the freed slot is taken again, the new entry gets a new key, so a stale key cannot
    // reach someone else's value.
    EXPECT_NE(third, first);
    EXPECT_EQ(map.Find(first), nullptr);
    ASSERT_NE(map.Find(third), nullptr);
    EXPECT_EQ(*map.Find(third), "third");
    EXPECT_EQ(*map.Find(second), "second");
    EXPECT_EQ(map.Size(), 2u);
    // Key 0 finds nothing, which leaves it free to mean "no entry".
    EXPECT_EQ(map.Find(0), nullptr);
}

TEST(SlotMap, VisitsInSlotOrder) {
    SlotMap<int> map;
    const auto a = map.Insert(1);
    map.Insert(2);
    map.Insert(3);
    map.Erase(a);
    map.Insert(4);  // takes the first slot again
    std::vector<int> seen;
    map.ForEach([&](int v) { seen.push_back(v); });
    // 4 sits in the slot that 1 left, so it comes before the older 2 and 3.
    EXPECT_EQ(seen, (std::vector<int>{4, 2, 3}));
}

}  // namespace
}  // namespace engine::nav
