/*
 * Checks the mapping between layer numbers 0 to 31 and their names, and the int bit masks built
 * from those names. The names are static state shared by the tests, so each test that sets one
 * clears it again with an empty name; one left behind would break the check that layers 1 to 31
 * start unnamed.
 */
#include "platform/engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Errors.h"

namespace engine {
namespace {

TEST(LayerMask, OnlyDefaultIsNamedByTheEngine) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    for (const char* name : {"TransparentFX", "Ignore Raycast", "Water", "UI", "default", ""}) {
        EXPECT_EQ(LayerMask::NameToLayer(name), -1) << name;
    }
    for (int layer = 1; layer < 32; ++layer) {
        EXPECT_EQ(LayerMask::LayerToName(layer), "") << layer;
    }
}

TEST(LayerMask, MasksCombineNamedLayersAndSkipUnknownNames) {
    LayerMask::SetLayerName(4, "Water");
    LayerMask::SetLayerName(5, "UI");
    EXPECT_EQ(LayerMask::GetMask("Default"), 1);
    EXPECT_EQ(LayerMask::GetMask("Default", "Water", "UI"), 1 | 1 << 4 | 1 << 5);
    // An unknown name adds no bit, although NameToLayer answers -1 for it, so the result stays 16.
    EXPECT_EQ(LayerMask::GetMask("Water", "Nothing such"), 1 << 4);
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"UI", "Default", "TransparentFX"}), 1 << 5 | 1);
    EXPECT_EQ(LayerMask::GetMask(), 0);
    LayerMask::SetLayerName(4, "");
    LayerMask::SetLayerName(5, "");
}

TEST(LayerMask, GameNamesItsOwnLayers) {
    LayerMask::SetLayerName(8, "Ground");
    LayerMask::SetLayerName(31, "Last");
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    EXPECT_EQ(LayerMask::GetMask("Ground", "Default"), 1 << 8 | 1);
    EXPECT_EQ(LayerMask::GetMask("Last"), static_cast<int>(0x80000000u)) << "layer 31 is the int's sign bit";

    LayerMask::SetLayerName(9, "Ground");
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8) << "the lowest layer of a name answers";
    // Clearing layer 8 uncovers layer 9, which held the same name all along: duplicates are
    // accepted and the lower layer hides the higher.
    LayerMask::SetLayerName(8, "");
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 9);
    LayerMask::SetLayerName(9, "");
    LayerMask::SetLayerName(31, "");
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    EXPECT_EQ(LayerMask::GetMask("Ground", "Last"), 0);
}

TEST(LayerMask, RefusesToRenameDefaultAndLayersOutOfRange) {
    // Layer 0 is in range but reserved for Default; -1 and 32 lie just outside 0 to 31.
    for (int layer : {0, -1, 32}) {
        EXPECT_THROW(LayerMask::SetLayerName(layer, "Mine"), ArgumentError) << layer;
    }
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    EXPECT_THROW(LayerMask::LayerToName(32), ArgumentError);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Mine"), -1);
}

}  // namespace
}  // namespace engine
