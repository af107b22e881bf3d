/*
 * Checks custom number formats, the patterns built from 0, #, separators and sections, against
 * fixed expected texts. A table holds a value, a format and the result; Format unpacks the value
 * and passes it to FormatNumber with the invariant culture's symbols. A second test reaches the
 * same formatting through ToString of the wrapper number types. The type of each value matters,
 * since rounding starts from the digits that type provides.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "core/values/NumberText.h"
#include "core/values/edouble.h"
#include "core/values/efloat.h"
#include "core/values/eint.h"
#include "core/values/eulong.h"
#include "platform/engine/Decimal.h"

namespace TorvaneInt::SmartVariables {
namespace {

using Number = std::variant<std::int8_t, std::int32_t, std::int64_t, std::uint64_t, float, double, engine::Decimal>;

// std::visit hands FormatNumber the value in its own type. Converting everything to double first
// would lose digits, for example of 18446744073709551615.
std::string Format(const Number& number, std::string_view format) {
    return std::visit([&](const auto& value) { return FormatNumber(value, format, NumberFormatInfo::InvariantInfo()); },
                      number);
}

TEST(CustomNumberFormat, FormatsAsTheRuntimeDoes) {
    // Not-a-number and the infinities bypass the pattern: -kInf with "#,##0" gives "-Infinity",
    // without grouping or digits.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        // The type written in a case selects the variant's alternative. std::int8_t{-128} is there
        // because its magnitude, 128, doesn't fit in its own type, yet the negative section must
        // print it.
        Number value;
        // Trailing commas each divide by a thousand: 1234567890 with "#,##0,," becomes 1234.56789
        // and prints as 1,235. Percent multiplies by 100 and per mille by 1000, before rounding.
        // In scientific patterns, the zeros before the point set how many digits stand there, so
        // 1234 with "00.00E+0" is 12.34E+2. "E-0" shows a sign only for negative exponents, and
        // rounding comes first: 86 is 8.6E1, then 9E1.
        const char* format;
        // A negative section prints the magnitude and supplies its own sign or brackets, so -5
        // with "0;(0)" is (5). If that section is empty, the first one is used and the minus
        // returns. The zero section is chosen after rounding: -0.001 at two decimals is zero, so
        // it prints "zero", or 0.00 without a minus when there is no third section.
        const char* text;
    } cases[] = {
        // Placeholders, and rounding half away from zero on the type's digits.
        {.value = 1234.5678, .format = "0.00", .text = "1234.57"},
        {.value = 0.125, .format = "0.00", .text = "0.13"},
        {.value = -0.125, .format = "0.00", .text = "-0.13"},
        {.value = 2.5, .format = "0", .text = "3"},
        {.value = -2.5, .format = "0", .text = "-3"},
        {.value = 1.005, .format = "0.00", .text = "1.01"},  // 15 digits of the double: 1.00500000000000
        {.value = 0.5, .format = "#", .text = "1"},
        {.value = std::int32_t{0}, .format = "#", .text = ""},
        {.value = std::int32_t{123}, .format = "00000", .text = "00123"},
        {.value = 1234.5f, .format = "0.00", .text = "1234.50"},
        {.value = 1.2345, .format = "0.00.00", .text = "1.2345"},  // only the first point counts
        {.value = 1.23456789012345e-5, .format = "0.##########", .text = "0.0000123457"},
        // Groups and scaling by thousands.
        {.value = 1234.5678, .format = "#,##0", .text = "1,235"},
        {.value = -1234.5, .format = "#,##0", .text = "-1,235"},
        {.value = 1234567.891, .format = "#,##0.00", .text = "1,234,567.89"},
        {.value = std::int32_t{1234567}, .format = "0,0", .text = "1,234,567"},
        {.value = std::int32_t{7}, .format = "#,##0", .text = "7"},
        {.value = std::int32_t{1000}, .format = "#,#00", .text = "1,000"},
        {.value = std::int64_t{1234567890}, .format = "#,##0,,", .text = "1,235"},
        {.value = std::numeric_limits<std::uint64_t>::max(), .format = "#,##0", .text = "18,446,744,073,709,551,615"},
        {.value = std::numeric_limits<std::int64_t>::min(), .format = "0", .text = "-9223372036854775808"},
        // Percent and per mille.
        {.value = 0.4567, .format = "#.##%", .text = "45.67%"},
        {.value = 0.12345, .format = "0.0\u2030", .text = "123.5\u2030"},
        // Scientific notation.
        {.value = 12345.678, .format = "0.###E+0", .text = "1.235E+4"},
        {.value = 0.00012345, .format = "0.00E+00", .text = "1.23E-04"},
        {.value = std::int32_t{12345}, .format = "0.0e0", .text = "1.2e4"},
        {.value = std::int32_t{1234}, .format = "00.00E+0", .text = "12.34E+2"},
        {.value = std::int32_t{86}, .format = "0E-0", .text = "9E1"},
        {.value = 0.05, .format = "0E-0", .text = "5E-2"},
        {.value = 0.0, .format = "0.0E+00", .text = "0.0E+00"},
        {.value = std::int32_t{5}, .format = "0E", .text = "5E"},  // no digit after E: a letter
        // Literals and escapes.
        {.value = std::int32_t{123}, .format = "'#'0", .text = "#123"},
        {.value = std::int32_t{123}, .format = "\\#0", .text = "#123"},
        {.value = std::int32_t{42}, .format = "\"x\"0\"y\"", .text = "x42y"},
        {.value = std::int32_t{42}, .format = "0 \\\u00B0", .text = "42 \u00B0"},
        // Sections.
        {.value = std::int32_t{-5}, .format = "0;(0)", .text = "(5)"},
        {.value = std::int8_t{-128}, .format = "0;[0]", .text = "[128]"},
        {.value = std::int32_t{5}, .format = "0;(0);zero", .text = "5"},
        {.value = std::int32_t{0}, .format = "0;(0);zero", .text = "zero"},
        {.value = std::int32_t{-5}, .format = "0;", .text = "-5"},        // empty negative section
        {.value = std::int32_t{-5}, .format = "0;;zero", .text = "-5"},   // empty negative section
        {.value = -0.001, .format = "0.00;(0.00);zero", .text = "zero"},  // rounds to zero
        {.value = -0.001, .format = "0.00;(0.00)", .text = "0.00"},       // no zero section: the first, no sign
        {.value = -0.001, .format = "0.00", .text = "0.00"},
        {.value = -0.0, .format = "0.00", .text = "0.00"},
        // Very large and very small.
        {.value = 1e20, .format = "0", .text = "100000000000000000000"},
        {.value = 1.5e-10, .format = "0.00", .text = "0.00"},
        {.value = 1e-300, .format = "0.0;-0.0;nothing", .text = "nothing"},
        {.value = kNaN, .format = "0.00", .text = "NaN"},
        {.value = -kInf, .format = "#,##0", .text = "-Infinity"},
        // Decimals keep their digits until the format rounds them.
        {.value = engine::Decimal("12.50"), .format = "0.000", .text = "12.500"},
        {.value = engine::Decimal("2.345"), .format = "0.00", .text = "2.35"},
        {.value = engine::Decimal("0.00"), .format = "0.##", .text = "0"},
    };
    for (const auto& c : cases) {
        // The format is added to the failure message, as the compared texts alone don't show which
        // pattern was used.
        EXPECT_EQ(Format(c.value, c.format), c.text) << c.format;
    }
}

TEST(CustomNumberFormat, EveryScrambledNumberFormatsThroughIt) {
    // The second section applies and brings the brackets, so no minus appears; grouping works
    // there as in the first.
    EXPECT_EQ(eint(-1234).ToString("#,##0;(#,##0)"), "(1,234)");
    // 0.125 is scaled by 100 to 12.5 before the one decimal is applied.
    EXPECT_EQ(efloat(0.125f).ToString("0.0%"), "12.5%");
    EXPECT_EQ(edouble(0.1).ToString("0.000"), "0.100");
    EXPECT_EQ(eulong(eulong::MaxValue).ToString("0.00E+0"), "1.84E+19");
}

}  // namespace
}  // namespace TorvaneInt::SmartVariables
