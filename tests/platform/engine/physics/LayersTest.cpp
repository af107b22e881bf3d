/*
 * Checks the table that names the 32 layers and the bit masks built from those names. The table is
 * static and shared by the whole process, so the tests that name layers clear those names again
 * before they end. The first test depends on this when it expects layers 1 to 31 to have no name.
 */
#include "platform/engine/physics/Layers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Errors.h"

namespace engine {
namespace {

TEST(Layers, OnlyDefaultIsNamedByTheEngine) {
    EXPECT_EQ(Layers::Index("Default"), 0);
    EXPECT_EQ(Layers::Name(0), "Default");
    // Lookup is by exact case, and -1 means not found.
    for (const char* name : {"default", ""}) {
        EXPECT_EQ(Layers::Index(name), -1) << name;
    }
    for (int layer = 1; layer < 32; ++layer) {
        EXPECT_EQ(Layers::Name(layer), "") << layer;
    }
}

TEST(Layers, MasksCombineNamedLayersAndSkipUnknownNames) {
    Layers::SetName(4, "Units");
    Layers::SetName(5, "Scenery");
    EXPECT_EQ(Layers::Mask("Default"), 1);
    // Bits 0, 4 and 5 give 1 + 16 + 32 = 49.
    EXPECT_EQ(Layers::Mask("Default", "Units", "Scenery"), 1 | 1 << 4 | 1 << 5);
    EXPECT_EQ(Layers::Mask("Units", "Nothing such"), 1 << 4);
    EXPECT_EQ(Layers::Mask(std::vector<std::string>{"Scenery", "Default", "Unnamed"}), 1 << 5 | 1);
    EXPECT_EQ(Layers::Mask(), 0);
    Layers::SetName(4, "");
    Layers::SetName(5, "");
}

TEST(Layers, GameNamesItsOwnLayers) {
    Layers::SetName(8, "Ground");
    Layers::SetName(31, "Last");
    EXPECT_EQ(Layers::Index("Ground"), 8);
    EXPECT_EQ(Layers::Mask("Ground", "Default"), 1 << 8 | 1);
    EXPECT_EQ(Layers::Mask("Last"), static_cast<int>(0x80000000u)) << "layer 31 is the int's sign bit";

    // Two layers may carry the same name, so clearing one of them uncovers the other.
    Layers::SetName(9, "Ground");
    EXPECT_EQ(Layers::Index("Ground"), 8) << "the lowest layer of a name answers";
    Layers::SetName(8, "");
    EXPECT_EQ(Layers::Index("Ground"), 9);
    Layers::SetName(9, "");
    Layers::SetName(31, "");
    EXPECT_EQ(Layers::Index("Ground"), -1);
    EXPECT_EQ(Layers::Mask("Ground", "Last"), 0);
}

TEST(Layers, RefusesToRenameDefaultAndLayersOutOfRange) {
    // Layer 0 exists but its name is fixed, while -1 and 32 lie just outside the range.
    for (int layer : {0, -1, 32}) {
        EXPECT_THROW(Layers::SetName(layer, "Mine"), ArgumentError) << layer;
    }
    EXPECT_EQ(Layers::Name(0), "Default");
    EXPECT_THROW(Layers::Name(32), ArgumentError);
    EXPECT_EQ(Layers::Index("Default"), 0);
    EXPECT_EQ(Layers::Index("Mine"), -1);
}

}  // namespace
}  // namespace engine
