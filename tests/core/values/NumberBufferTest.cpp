/*
 * Compares the quick conversion of floats to digits with the exact one. The test gathers
 * hand-picked awkward floats and seeded random ones, then calls FromSingleQuickly on each finite,
 * non-zero value. The quick conversion may decline; when it does not, its digits, count, scale and
 * sign must equal those FromSingle gives at kSinglePrecision. A separate tally over ordinary
 * magnitudes catches a quick conversion that declines too often.
 */
#include "core/values/NumberBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace TorvaneInt::SmartVariables::detail {
namespace {

// memcpy reinterprets the bits without breaking the aliasing rules; 0x007FFFFF, for example, gives
// the largest subnormal.
float FromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Wherever the quick digits are given, they are the exact conversion's, and they are given for nearly every float
// of the usual magnitudes, so that the comparison is not an empty one.
TEST(NumberBuffer, QuickSingleDigitsAreTheExactOnes) {
    std::vector<float> values = {
        1.0f / 3,
        0.1f,
        1.5f,
        -1.5f,
        1e8f,
        1e-5f,
        1.2345678e-5f,
        1234567.0f,
        12345678.0f,
        16777215.0f,
        16777217.0f,
        1234567.5f,
        0.00012345675f,
        9999999.0f,
        9999999.5f,
        1e7f,
        1e6f,
        999999.94f,
        1e-16f,
        1e28f,
        1e29f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        FromBits(0x007FFFFF),
    };
    // Floats with eight significant digits ending in 5 lie exactly on a rounding tie.
    for (std::uint32_t k = 10000000; k < 16777216; k += 4099) {
        values.push_back(static_cast<float>(k) + 0.5f * static_cast<float>(k % 2 == 0));
        // Dividing by 1024 is exact, so the same significands come back between about 9766 and
        // 16384, inside the range tallied as usual.
        values.push_back(static_cast<float>(k) / 1024);
    }
    std::mt19937 random(8675309);
    std::uniform_real_distribution<float> usual(-1e6f, 1e6f);
    for (int i = 0; i < 100000; ++i) {
        values.push_back(usual(random));
        // Raw random bits can land on any exponent, and also give infinities and NaN, which the
        // loop below skips.
        values.push_back(FromBits(static_cast<std::uint32_t>(random())));
    }

    std::size_t usualCount = 0;
    std::size_t usualQuick = 0;
    for (const float value : values) {
        if (!std::isfinite(value) || value == 0) {
            continue;
        }
        NumberBuffer quick;
        const bool given = FromSingleQuickly(value, quick);
        const bool isUsual = std::fabs(value) >= 1e-3f && std::fabs(value) <= 1e6f;
        usualCount += isUsual ? 1 : 0;
        usualQuick += isUsual && given ? 1 : 0;
        if (!given) {
            continue;
        }
        const NumberBuffer exact = FromSingle(value, kSinglePrecision);
        ASSERT_EQ(std::string(quick.digits), std::string(exact.digits)) << value;
        ASSERT_EQ(quick.count, exact.count) << value;
        ASSERT_EQ(quick.scale, exact.scale) << value;
        ASSERT_EQ(quick.negative, exact.negative) << value;
    }
    // Strictly greater, so an empty tally fails too; with 200 usual values, 198 quick ones are too
    // few and 199 pass.
    EXPECT_GT(usualQuick, usualCount * 99 / 100) << "the quick digits are hardly ever given";
}

}  // namespace
}  // namespace TorvaneInt::SmartVariables::detail
