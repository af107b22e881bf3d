/*
 * Checks that a set of engine objects holds each one once, keeps its lookups right after removals
 * in any order, empties through Take, and does not mistake a new object for a destroyed one at the
 * same address.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "game/combat/RefSet.h"

namespace Project_Karvold::testing {
namespace {

struct Probe : engine::Object {};

TEST(RefSetTest, HoldsEachItemOnceThroughRemovalsAnywhere) {
    std::array<Probe, 4> probes;
    RefSet<Probe> set;
    for (Probe& p : probes)
        EXPECT_TRUE(set.Add(&p));
    EXPECT_FALSE(set.Add(&probes[2])) << "held already";

    // Added as 0, 1, 2, 3, the items are expected to stand as 3, 1, 2 after this, so the next
    // removal looks up an item whose place has changed.
    EXPECT_TRUE(set.Remove(&probes[0])) << "the first";
    EXPECT_TRUE(set.Remove(&probes[3])) << "the one moved into its place";
    EXPECT_FALSE(set.Remove(&probes[3]));
    EXPECT_FALSE(set.Contains(&probes[0]));
    EXPECT_TRUE(set.Contains(&probes[1]));
    EXPECT_TRUE(set.Contains(&probes[2]));
    EXPECT_FALSE(set.Contains(&probes[3]));

    // Probes 1 and 2 are left, so adding 0 back makes three.
    EXPECT_TRUE(set.Add(&probes[0]));
    EXPECT_EQ(set.Take().size(), 3u);
    for (Probe& p : probes)
        EXPECT_FALSE(set.Contains(&p)) << "taken";
}

TEST(RefSetTest, AnObjectDestroyedWhileHeldIsGoneAndItsAddressIsFree) {
    // An optional builds its value inside itself, so reset and emplace give a different object at
    // the same address.
    std::optional<Probe> slot;
    Probe other;
    slot.emplace();
    Probe* const address = &*slot;
    RefSet<Probe> set;
    set.Add(address);
    set.Add(&other);

    slot.reset();
    slot.emplace();  // a new object in the same storage
    ASSERT_EQ(&*slot, address);
    EXPECT_FALSE(set.Contains(address)) << "not the object that was added";
    EXPECT_FALSE(set.Remove(address));
    EXPECT_TRUE(set.Add(address));
    EXPECT_TRUE(set.Contains(address));
    EXPECT_TRUE(set.Remove(address));
    EXPECT_TRUE(set.Contains(&other));

    const auto items = set.Take();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Get(), &other);
}

}  // namespace
}  // namespace Project_Karvold::testing
