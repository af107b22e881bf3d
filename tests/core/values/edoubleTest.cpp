#include "core/values/edouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "core/values/NumberText.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {
namespace {

TEST(Edouble, HeldToFifteenSignificantDigits) {
    const struct {
        double value;
        double read;
        const char* text;
    } cases[] = {
        {.value = 1.0 / 3.0, .read = 0.333333333333333, .text = "0.333333333333333"},
        {.value = 0.1 + 0.2, .read = 0.3, .text = "0.3"},
        {.value = 123456789012345678.0, .read = 1.23456789012346e17, .text = "1.23456789012346E+17"},
        {.value = 1e-5, .read = 1e-5, .text = "1E-05"},
        {.value = -0.0001, .read = -0.0001, .text = "-0.0001"},
        {.value = -std::numeric_limits<double>::denorm_min(),
         .read = -4.94065645841247e-324,
         .text = "-4.94065645841247E-324"},
    };
    for (const auto& c : cases) {
        const edouble held = c.value;
        EXPECT_EQ(double{held}, c.read) << c.text;
        EXPECT_EQ(held.ToString(), c.text);
    }
    EXPECT_TRUE(std::isinf(double{edouble(1e308) * 10}));
    // The largest double's 15 digits round up beyond the double range, so it is stored but cannot be read.
    EXPECT_THROW(std::ignore = double{edouble(edouble::MaxValue)}, engine::OverflowError);
}

TEST(Edouble, StandardFormatsWidenAsTheRuntimeDoes) {
    EXPECT_EQ(edouble(0.1).ToString("R"), "0.1");
    const auto& invariant = NumberFormatInfo::InvariantInfo();
    EXPECT_EQ(FormatNumber(1.0 / 3.0, "R", invariant), "0.33333333333333331") << "15 digits do not read back";
    EXPECT_EQ(FormatNumber(1.0 / 3.0, "G16", invariant), "0.3333333333333333") << "above G15 from 17 digits";
    EXPECT_EQ(FormatNumber(1.0 / 3.0, "E15", invariant), "3.333333333333333E-001");
    EXPECT_EQ(edouble(1.0 / 3.0).ToString("R"), "0.333333333333333") << "the held value has 15 digits";
    EXPECT_EQ(edouble(1234.5).ToString("N1"), "1,234.5");
    EXPECT_EQ(edouble(edouble::NaN).ToString(), "NaN");
    EXPECT_EQ(edouble(edouble::NegativeInfinity).ToString(), "-Infinity");
}

TEST(Edouble, ParsesADoubleNotAFloat) {
    EXPECT_EQ(double{edouble::Parse("0.1", CultureInfo::InvariantCulture())}, 0.1);
    EXPECT_NE(double{edouble::Parse("0.1", CultureInfo::InvariantCulture())}, static_cast<double>(0.1f));
    EXPECT_EQ(double{edouble::Parse("1,234.5e2", CultureInfo::InvariantCulture())}, 123450.0);
    EXPECT_THROW(edouble::Parse("1e400", CultureInfo::InvariantCulture()), engine::OverflowError);
    edouble parsed = 1.0;
    EXPECT_FALSE(edouble::TryParse("one", parsed));
    EXPECT_EQ(double{parsed}, 0.0);
}

TEST(Edouble, OperatorsAndConversions) {
    EXPECT_EQ(double{edouble(7.5) % 2}, 1.5);
    EXPECT_EQ(double{edouble(-7.5) % 2}, -1.5);
    EXPECT_TRUE(edouble::IsPositiveInfinity(edouble(1.0) / 0));
    EXPECT_EQ(double{edouble(1.0) + std::uint64_t{1} + 0.5f}, 2.5);
    EXPECT_EQ(static_cast<std::int32_t>(edouble(1e20)), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(static_cast<std::uint32_t>(edouble(-1.0)), 4294967295u);
    EXPECT_EQ(static_cast<std::int64_t>(edouble(edouble::NaN)), 0);
    EXPECT_EQ(static_cast<engine::Decimal>(edouble(0.1 + 0.2)).ToString(), "0.3");
    EXPECT_THROW(std::ignore = static_cast<engine::Decimal>(edouble(1e30)), engine::OverflowError);
}

}  // namespace
}  // namespace TorvaneInt::SmartVariables
