#include "platform/engine/Assert.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Unused where asserts are off: the assertion does not evaluate its condition there.
[[maybe_unused]] int Twice(int value) {
    return value * 2;
}

TEST(AssertDeathTest, ABrokenInvariantAbortsNamingItsPlaceAndItsText) {
    if (!KARVOLD_ASSERTS_ON) {
        GTEST_SKIP() << "asserts are off in this build";
    }
    // Twice(2) is 4, so the condition fails; the death test runs it in a child process and matches
    // its error output.
    EXPECT_DEATH(KARVOLD_ASSERT(Twice(2) == 5, "doubling two gives five"),
                 "AssertTest\\.cpp:[0-9]+: invariant broken: doubling two gives five \\(Twice\\(2\\) == 5\\)");
}

TEST(AssertDeathTest, AHeldInvariantRunsItsConditionOnceAndGoesOn) {
    int checks = 0;
    KARVOLD_ASSERT(++checks == 1, "the condition runs once");
    EXPECT_EQ(checks, KARVOLD_ASSERTS_ON ? 1 : 0) << "off, the condition is not evaluated";
}

}  // namespace
}  // namespace engine
