#include "core/values/edecimal.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {
namespace {

std::string Text(const edecimal& value) {
    return value.ToString();
}

TEST(Edecimal, KeepsEveryDigitAndTheScale) {
    // The two long samples are the largest value, 2^96 - 1, and the smallest step, with 28 places.
    for (const char* text :
         {"12.50", "0.00", "-3", "79228162514264337593543950335", "0.0000000000000000000000000001"}) {
        EXPECT_EQ(Text(edecimal(engine::Decimal(text))), text);
        EXPECT_EQ(Text(edecimal::Parse(text, CultureInfo::InvariantCulture())), text) << "parsing keeps the places";
    }
    EXPECT_EQ(edecimal(engine::Decimal("1234.5")).ToString("N2"), "1,234.50");
    EXPECT_EQ(edecimal(engine::Decimal("0.00001")).ToString(), "0.00001") << "never in scientific notation";
    EXPECT_THROW(edecimal(engine::Decimal("1")).ToString("R"), engine::FormatError);
}

TEST(Edecimal, DecimalArithmetic) {
    // Sums keep the larger number of places, so 12.50 + 1 is 13.50, and products add them up, so
    // 1.25 * -4 is -5.00. Thirds stop at 28 places with the last digit rounded. In the row where
    // places give way the result already has 29 digits, with no room for the ".0". Lambdas without
    // captures convert to the plain function pointer in compute.
    const struct {
        const char* expression;
        edecimal (*compute)();
        const char* text;
    } cases[] = {
        {"12.50 + 1", [] { return edecimal(engine::Decimal("12.50")) + 1; }, "13.50"},
        {"0.5 - 1", [] { return edecimal(engine::Decimal("0.5")) - 1; }, "-0.5"},
        {"1.25 * -4", [] { return edecimal(engine::Decimal("1.25")) * -4; }, "-5.00"},
        {"1.00 / 2", [] { return edecimal(engine::Decimal("1.00")) / 2; }, "0.50"},
        {"1 / 3", [] { return edecimal(1) / 3; }, "0.3333333333333333333333333333"},
        {"2 / 3", [] { return edecimal(2) / 3; }, "0.6666666666666666666666666667"},
        {"-7.5 % 2", [] { return edecimal(engine::Decimal("-7.5")) % 2; }, "-1.5"},
        {"MaxValue / 10", [] { return edecimal(edecimal::MaxValue) / 10; }, "7922816251426433759354395033.5"},
        {"0.0000000000000000000000000001 * 3",
         [] { return edecimal(engine::Decimal("0.0000000000000000000000000001")) * 3; },
         "0.0000000000000000000000000003"},
        {"7922816251426433759354395033.5 * 10 (places give way)",
         [] { return edecimal(engine::Decimal("7922816251426433759354395033.5")) * 10; },
         "79228162514264337593543950335"},
        {"++0.5",
         [] {
             edecimal v = engine::Decimal("0.5");
             return ++v;
         },
         "1.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(c.compute()), c.text) << c.expression;
    }
    // Unlike floating point there is no infinity to fall back on, so leaving the range or dividing
    // by zero throws.
    EXPECT_THROW(edecimal(edecimal::MaxValue) + 1, engine::OverflowError);
    EXPECT_THROW(edecimal(1) / 0, engine::DivideByZeroError);
    EXPECT_THROW(edecimal(1) % 0, engine::DivideByZeroError);
}

TEST(Edecimal, ConversionsTruncateAndCheckTheRange) {
    EXPECT_EQ(static_cast<std::int32_t>(edecimal(engine::Decimal("-2.9"))), -2);
    EXPECT_EQ(static_cast<std::uint64_t>(edecimal(std::uint64_t{18446744073709551615u})), 18446744073709551615u);
    EXPECT_THROW(std::ignore = static_cast<std::uint8_t>(edecimal(256)), engine::OverflowError);
    EXPECT_THROW(std::ignore = static_cast<std::uint32_t>(edecimal(-1)), engine::OverflowError);
    EXPECT_EQ(static_cast<double>(edecimal(engine::Decimal("0.1"))), 0.1);
    EXPECT_EQ(static_cast<float>(edecimal(engine::Decimal("0.1"))), 0.1f);
}

}  // namespace
}  // namespace TorvaneInt::SmartVariables
