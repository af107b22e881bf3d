#include "core/values/edouble.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <tuple>

#include "core/values/Cryptographer.h"
#include "core/values/NumberText.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {
namespace {

TEST(Edouble, HoldsEveryDoubleExactlyAndShowsFifteenSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {.value = 1.0 / 3.0, .text = "0.333333333333333"},
        {.value = 0.1 + 0.2, .text = "0.3"},
        {.value = 123456789012345678.0, .text = "1.23456789012346E+17"},
        {.value = 1e-5, .text = "1E-05"},
        {.value = -0.0001, .text = "-0.0001"},
        {.value = -std::numeric_limits<double>::denorm_min(), .text = "-4.94065645841247E-324"},
        {.value = edouble::MaxValue, .text = "1.79769313486232E+308"},
        {.value = edouble::MinValue, .text = "-1.79769313486232E+308"},
        {.value = std::nextafter(1.0, 2.0), .text = "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const edouble held = c.value;
        EXPECT_EQ(double{held}, c.value);
        EXPECT_EQ(held.ToString(), c.text);
        // The fixed-key text, the form that outlives a run, reads back too.
        EXPECT_EQ(double{edouble(Security::Сryptographer::Encrypt(c.value), TypeValue::Encrypted)}, c.value);
    }
    EXPECT_TRUE(std::isinf(double{edouble(1e308) * 10}));
    EXPECT_EQ(double{edouble(edouble::MaxValue) - 0.0}, edouble::MaxValue);
}

TEST(Edouble, EveryDoubleReadsBackFromItsTextForm) {
    // Random bit patterns of every magnitude, subnormals included; not-a-number and the infinities are left out.
    std::mt19937_64 bits(24);
    int checked = 0;
    while (checked < 20000) {
        const auto value = std::bit_cast<double>(bits());
        if (!std::isfinite(value))
            continue;
        char text[TextForm<double>::kCapacity];
        const std::string_view written(text, TextForm<double>::Write(value, text));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(TextForm<double>::Read(written)), std::bit_cast<std::uint64_t>(value))
            << written;
        ++checked;
    }
}

TEST(Edouble, TextsOfFifteenDigitsStillRead) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {.text = "0.333333333333333", .value = 0.333333333333333},
        {.text = "1.23456789012346E+17", .value = 1.23456789012346e17},
        {.text = "-4.94065645841247E-324", .value = -std::numeric_limits<double>::denorm_min()},
        {.text = "1E-05", .value = 1e-5},
        {.text = "Infinity", .value = edouble::PositiveInfinity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(double{edouble(c.text, TypeValue::Normal)}, c.value);
        EXPECT_EQ(double{edouble(Security::Сryptographer::Encrypt(std::string_view(c.text)), TypeValue::Encrypted)},
                  c.value);
        EXPECT_EQ(double{edouble(Security::Сryptographer::Encode(std::string_view(c.text)), TypeValue::Encoded)},
                  c.value);
    }
}

TEST(Edouble, StandardFormatsWidenAsTheRuntimeDoes) {
    EXPECT_EQ(edouble(0.1).ToString("R"), "0.1");
    const auto& invariant = NumberFormatInfo::InvariantInfo();
    EXPECT_EQ(FormatNumber(1.0 / 3.0, "R", invariant), "0.33333333333333331") << "15 digits do not read back";
    EXPECT_EQ(FormatNumber(1.0 / 3.0, "G16", invariant), "0.3333333333333333") << "above G15 from 17 digits";
    EXPECT_EQ(FormatNumber(1.0 / 3.0, "E15", invariant), "3.333333333333333E-001");
    EXPECT_EQ(edouble(1.0 / 3.0).ToString("R"), "0.33333333333333331") << "the held value has every digit";
    EXPECT_EQ(edouble(1234.5).ToString("N1"), "1,234.5");
    EXPECT_EQ(edouble(edouble::NaN).ToString(), "NaN");
    EXPECT_EQ(edouble(edouble::NegativeInfinity).ToString(), "-Infinity");
}

TEST(Edouble, ParsesADoubleNotAFloat) {
    EXPECT_EQ(double{edouble::Parse("0.1", CultureInfo::InvariantCulture())}, 0.1);
    // 0.1f widened to double is about 0.100000001, so a parser that went through float would fail
    // here.
    EXPECT_NE(double{edouble::Parse("0.1", CultureInfo::InvariantCulture())}, static_cast<double>(0.1f));
    // Group separators and an exponent may occur together: 1234.5 times 100.
    EXPECT_EQ(double{edouble::Parse("1,234.5e2", CultureInfo::InvariantCulture())}, 123450.0);
    EXPECT_THROW(edouble::Parse("1e400", CultureInfo::InvariantCulture()), engine::OverflowError);
    edouble parsed = 1.0;
    EXPECT_FALSE(edouble::TryParse("one", parsed));
    // A failed TryParse sets the result to zero and does not leave the earlier 1.0.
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
