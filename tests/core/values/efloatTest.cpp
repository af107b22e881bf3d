/*
 * Checks how efloat calculates, rounds what it stores, converts to other types, and reads and
 * writes text. Most tests walk a table of inputs and expected results, and Read brings a value
 * back to a plain float for comparison. Since a value keeps only seven significant digits once
 * stored, the expectations are the rounded numbers rather than the ones put in. The tests share no
 * state and can run in any order.
 */
#include "core/values/efloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

#include "core/values/Cryptographer.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {
namespace {

// The conversion is written out here once, so every comparison is made on plain floats and not
// through efloat's own operators.
float Read(const efloat& value) {
    return static_cast<float>(value);
}

// Equal, or both not-a-number.
void ExpectSameFloat(float actual, float expected, const char* what) {
    // NaN is unequal even to itself, so EXPECT_EQ would reject a correct NaN result.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what;
    } else {
        EXPECT_EQ(actual, expected) << what;
        // EXPECT_EQ takes -0.0f and 0.0f as equal. The sign is compared separately, and the -0.0f
        // row of the storage table depends on it.
        EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << what;
    }
}

// Results are rounded like stored values: 4294967295u becomes 4294967296 as a float and reads back
// as 4.294967e9. A remainder takes the sign of its left operand, so -7.5 % 2 is -1.5, and dividing
// by zero gives an infinity or NaN instead of throwing.
TEST(Efloat, FloatSemantics) {
    const struct {
        const char* expression;
        // The lambdas capture nothing, so they convert to plain function pointers, and each
        // calculation runs in the loop under its own label.
        efloat (*compute)();
        float expected;
    } cases[] = {
        {"7.5 % 2", [] { return efloat(7.5f) % 2; }, 1.5f},
        {"-7.5 % 2", [] { return efloat(-7.5f) % 2; }, -1.5f},
        {"1 / 0", [] { return efloat(1) / 0; }, efloat::PositiveInfinity},
        {"-1 / 0", [] { return efloat(-1) / 0.0f; }, efloat::NegativeInfinity},
        {"0 / 0", [] { return efloat(0) / 0; }, efloat::NaN},
        {"MaxValue * 2", [] { return efloat(efloat::MaxValue) * 2; }, efloat::PositiveInfinity},
        {"0.1 + 0.2", [] { return efloat(0.1f) + 0.2f; }, 0.3f},
        {"0.5 + sbyte -1", [] { return efloat(0.5f) + std::int8_t{-1}; }, -0.5f},
        {"0.5 + byte 255", [] { return efloat(0.5f) + std::uint8_t{255}; }, 255.5f},
        {"0.5 + char 'A'", [] { return efloat(0.5f) + u'A'; }, 65.5f},
        {"0.5 - long 10", [] { return efloat(0.5f) - std::int64_t{10}; }, -9.5f},
        {"0 + uint MaxValue", [] { return efloat(0) + 4294967295u; }, 4.294967e9f},
        {"1 + ulong 2^53 + 1", [] { return efloat(1) + std::uint64_t{9007199254740993u}; }, 9.007199e15f},
        {"++1.5",
         [] {
             efloat v = 1.5f;
             return ++v;
         },
         2.5f},
        {"--1.5",
         [] {
             efloat v = 1.5f;
             return --v;
         },
         0.5f},
        {"3 *= 1.5",
         [] {
             efloat v = 3;
             v *= 1.5f;
             return v;
         },
         4.5f},
    };
    for (const auto& c : cases) {
        ExpectSameFloat(Read(c.compute()), c.expected, c.expression);
    }
}

// Two roundings can meet in one row: the literal 16777217.0f is already 16777216 as a float, and
// seven digits then make it 16777220. Negative zero loses its sign, while infinities and NaN pass
// through unchanged.
TEST(Efloat, StoreKeepsSevenSignificantDigits) {
    const struct {
        float stored;
        float read;
    } cases[] = {
        {1.0f / 3, 0.3333333f},
        {16777217.0f, 16777220.0f},
        {123456789.0f, 123456800.0f},
        {efloat::MaxValue, 3.402823e38f},
        {efloat::Epsilon, efloat::Epsilon},
        {-0.0f, 0.0f},
        {0.1f, 0.1f},
        {efloat::NegativeInfinity, efloat::NegativeInfinity},
        {efloat::NaN, efloat::NaN},
    };
    for (const auto& c : cases) {
        ExpectSameFloat(Read(efloat(c.stored)), c.read, "stored value");
    }
    // This is the float nearest to 0.3333333 widened to double. The unrounded 1.0f / 3 would widen
    // to 0.3333333432674408, so the rounding shows here too.
    EXPECT_EQ(static_cast<double>(efloat(1.0f / 3)), 0.3333333134651184);
}

TEST(Efloat, LeftOperandUnchangedAndZeroInitialisedReadsZero) {
    const efloat seven = 7.0f;
    const efloat result = seven / 2;
    EXPECT_EQ(Read(seven), 7.0f);
    EXPECT_EQ(Read(result), 3.5f);
    EXPECT_EQ(Read(efloat{}), 0.0f);
}

// Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Values outside the signed range
// stop at its nearest end, and NaN becomes 0.
TEST(Efloat, ExplicitConversionsToIntegers) {
    const float nan = efloat::NaN;
    EXPECT_EQ(static_cast<std::int32_t>(efloat(2.9f)), 2);
    EXPECT_EQ(static_cast<std::int32_t>(efloat(-2.9f)), -2);
    EXPECT_EQ(static_cast<std::int32_t>(efloat(3e9f)), 2147483647);
    EXPECT_EQ(static_cast<std::int32_t>(efloat(-3e9f)), -2147483647 - 1);
    EXPECT_EQ(static_cast<std::int32_t>(efloat(nan)), 0);
    // Negative input goes through the signed type first: -1.5 is cut to -1, whose bits read as
    // 4294967295. In the same way -3e9 stops at the lowest signed value, which reads as
    // 2147483648.
    EXPECT_EQ(static_cast<std::uint32_t>(efloat(-1.5f)), 4294967295u);
    EXPECT_EQ(static_cast<std::uint32_t>(efloat(3e9f)), 3000000000u);
    EXPECT_EQ(static_cast<std::uint32_t>(efloat(5e9f)), 4294967295u);
    EXPECT_EQ(static_cast<std::uint32_t>(efloat(-3e9f)), 2147483648u);
    EXPECT_EQ(static_cast<std::uint32_t>(efloat(nan)), 0u);
    EXPECT_EQ(static_cast<std::int64_t>(efloat(1e19f)), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(static_cast<std::int64_t>(efloat(-1e19f)), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(static_cast<std::uint64_t>(efloat(-1.0f)), 18446744073709551615u);
    // The float nearest to 1e19 is 9999999980506447872. It lies above the signed 64-bit range but
    // fits the unsigned one, so it must come through exactly.
    EXPECT_EQ(static_cast<std::uint64_t>(efloat(1e19f)), 9999999980506447872u);
    EXPECT_EQ(static_cast<std::uint64_t>(efloat(1e20f)), 18446744073709551615u);
    // The narrow types keep the low bits of the wider result instead of stopping at their limits:
    // 300 - 256 is 44, and 200 - 256 is -56.
    EXPECT_EQ(static_cast<std::uint8_t>(efloat(300.0f)), 44);
    EXPECT_EQ(static_cast<std::uint8_t>(efloat(-1.0f)), 255);
    EXPECT_EQ(static_cast<std::int8_t>(efloat(200.0f)), -56);
    EXPECT_EQ(static_cast<char16_t>(efloat(65.7f)), u'A');
    EXPECT_EQ(static_cast<char16_t>(efloat(-1.0f)), u'\xFFFF');
    EXPECT_EQ(static_cast<char16_t>(efloat(3e9f)), u'\xFFFF') << "low bits of the saturated 32-bit result";
}

TEST(Efloat, ExplicitConversionToDecimalKeepsSevenDigits) {
    const struct {
        float value;
        const char* decimal;
    } cases[] = {{1.5f, "1.5"}, {-0.1f, "-0.1"}, {123456789.0f, "123456800"}, {1e-10f, "0.0000000001"}, {0.0f, "0"}};
    for (const auto& c : cases) {
        // The text is compared because it exposes stray digits: widening -0.1f exactly would show
        // more than "-0.1".
        EXPECT_EQ(static_cast<engine::Decimal>(efloat(c.value)).ToString(), c.decimal) << c.value;
    }
    for (const float beyond : {efloat::NaN, efloat::PositiveInfinity, 1e29f, -8e28f}) {
        // Assigning to std::ignore uses the converted value, so the cast is not a discarded
        // expression.
        EXPECT_THROW(std::ignore = static_cast<engine::Decimal>(efloat(beyond)), engine::OverflowError) << beyond;
    }
}

TEST(Efloat, InfinityAndNotANumberTests) {
    EXPECT_TRUE(efloat::IsNaN(efloat(0) / 0));
    EXPECT_TRUE(efloat::IsInfinity(efloat(1) / 0));
    EXPECT_TRUE(efloat::IsNegativeInfinity(efloat(-1) / 0));
    EXPECT_FALSE(efloat::IsPositiveInfinity(efloat(-1) / 0));
    EXPECT_TRUE(efloat::IsPositiveInfinity(efloat::PositiveInfinity));
    EXPECT_FALSE(efloat::IsInfinity(efloat::MaxValue));
    EXPECT_FALSE(efloat::IsNaN(efloat(1.5f)));
}

TEST(Efloat, ParseReadsWhatToStringWrites) {
    const CultureInfo& invariant = CultureInfo::InvariantCulture();
    for (const float value :
         {1.0f / 3, -1.5f, 1e8f, 1.234568e-5f, efloat::NegativeInfinity, efloat::PositiveInfinity}) {
        const efloat held = value;
        // The parsed value is compared with what was held, not with the number put in, because
        // 1.0f / 3 was already rounded on the way in.
        EXPECT_EQ(Read(efloat::Parse(held.ToString(), invariant)), Read(held)) << held.ToString();
    }
    EXPECT_TRUE(efloat::IsNaN(efloat::Parse(efloat(efloat::NaN).ToString(), invariant)));
    EXPECT_EQ(Read(efloat::Parse("", invariant)), 0.0f);
    // Parsing with only a culture accepts thousands separators, while NumberStyles::Float accepts
    // an exponent but throws on the comma.
    EXPECT_EQ(Read(efloat::Parse("1,234.5", invariant)), 1234.5f);
    EXPECT_EQ(Read(efloat::Parse("2.5e3", NumberStyles::Float)), 2500.0f);
    EXPECT_THROW(efloat::Parse("1,234.5", NumberStyles::Float), engine::FormatError);
    EXPECT_THROW(efloat::Parse("1e39", invariant), engine::OverflowError);

    // Starting from 5 shows that a failed TryParse overwrites the result with 0 instead of leaving
    // it alone.
    efloat result = 5.0f;
    EXPECT_FALSE(efloat::TryParse("abc", result));
    EXPECT_EQ(Read(result), 0.0f);
    EXPECT_TRUE(efloat::TryParse("-0.25", NumberStyles::Float, invariant, result));
    EXPECT_EQ(Read(result), -0.25f);
}

TEST(Efloat, TextConstructorsAndToStringForms) {
    EXPECT_EQ(Read(efloat("0.3333333", TypeValue::Normal)), Read(efloat(1.0f / 3)));
    // The second argument says which form the text is in, so each text must be produced by the
    // matching Cryptographer call.
    EXPECT_EQ(Read(efloat(Security::Сryptographer::Encode(2.5f), TypeValue::Encoded)), 2.5f);
    EXPECT_EQ(Read(efloat(Security::Сryptographer::Encrypt(-2.5f), TypeValue::Encrypted)), -2.5f);
    EXPECT_EQ(Read(efloat("", TypeValue::Normal)), 0.0f);
    const efloat value = 1e8f;
    // Without a format, 1e8 is written in exponent form. "F2" and "N0" write out all its digits,
    // with two decimals or with thousands groups.
    EXPECT_EQ(value.ToString(), "1E+08");
    EXPECT_EQ(value.ToString("F2"), "100000000.00");
    EXPECT_EQ(value.ToString("N0", CultureInfo::InvariantCulture()), "100,000,000");
    // Comparing two separately encrypted texts works only while encrypting the same number gives
    // the same text each time.
    EXPECT_EQ(efloat(1.5f, true).EncryptedValue(), Security::Сryptographer::Encrypt(1.5f));
}

}  // namespace
}  // namespace TorvaneInt::SmartVariables
