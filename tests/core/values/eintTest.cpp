/*
 * Checks that eint computes like a wrapping 32-bit integer while it holds its number as scrambled
 * text. A store encodes the number with the run key and splits the text into two halves, and a
 * read joins and decodes them again. Text made with the fixed key, given to a constructor or set
 * by Encrypt, takes precedence over the halves until the next store. Some tests change the keys,
 * which are shared by the whole process, so the tests run on a common fixture.
 */
#include "core/values/eint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/values/Cryptographer.h"
#include "platform/engine/Errors.h"
#include "tests/core/values/KeysRestored.h"

namespace TorvaneInt::SmartVariables {
namespace {

using Security::Сryptographer;

std::int32_t Read(const eint& value) {
    return static_cast<std::int32_t>(value);
}

// EncodeKey() and EncryptKey() hand out the shared keys themselves, so a change made by one test
// would carry over into the next unless they were put back.
class EintTest : public testing::KeysRestored {};

// The rows fix results that C++ leaves undefined for a plain int. Division by zero gives 0 and the
// remainder is then the left operand, which keeps quotient * divisor + remainder equal to it: 0 *
// 0 + 7 = 7. Overflow wraps, and a shift uses the low five bits of its count, so 33 acts as 1 and
// 1 << 33 is 2.
TEST_F(EintTest, IntegerSemantics) {
    const struct {
        const char* expression;
        eint (*compute)();
        std::int32_t expected;
    } cases[] = {
        {"7 + 3", [] { return eint(7) + 3; }, 10},
        {"7 - 10", [] { return eint(7) - 10; }, -3},
        {"-7 * 6", [] { return eint(-7) * 6; }, -42},
        {"-7 / 2", [] { return eint(-7) / 2; }, -3},
        {"-7 % 2", [] { return eint(-7) % 2; }, -1},
        {"7 / 0", [] { return eint(7) / 0; }, 0},
        {"7 % 0", [] { return eint(7) % 0; }, 7},
        {"MinValue / -1", [] { return eint(eint::MinValue) / -1; }, eint::MinValue},
        {"MinValue % -1", [] { return eint(eint::MinValue) % -1; }, 0},
        {"MaxValue + 1", [] { return eint(eint::MaxValue) + 1; }, eint::MinValue},
        {"MinValue - 1", [] { return eint(eint::MinValue) - 1; }, eint::MaxValue},
        {"MaxValue * 2", [] { return eint(eint::MaxValue) * 2; }, -2},
        {"1 << 33", [] { return eint(1) << 33; }, 2},
        {"1 << 31", [] { return eint(1) << 31; }, eint::MinValue},
        {"-8 >> 1", [] { return eint(-8) >> 1; }, -4},
        {"-1 >> 40", [] { return eint(-1) >> 40; }, -1},
        {"0xF0 & 0x3C", [] { return eint(0xF0) & 0x3C; }, 0x30},
        {"0xF0 | 0x0F", [] { return eint(0xF0) | 0x0F; }, 0xFF},
        {"0xFF ^ 0x0F", [] { return eint(0xFF) ^ 0x0F; }, 0xF0},
        {"++MaxValue",
         [] {
             eint v = eint::MaxValue;
             return ++v;
         },
         eint::MinValue},
        {"MinValue--, then",
         [] {
             // The value of v-- is dropped and v is returned, so the row sees the decrement that
             // was stored.
             eint v = eint::MinValue;
             v--;
             return v;
         },
         eint::MaxValue},
        {"5 += 2, *= 3",
         [] {
             // The second assignment must read what the first one stored: (5 + 2) * 3 = 21.
             eint v = 5;
             v += 2;
             v *= 3;
             return v;
         },
         21},
        {"1 + char 'A'", [] { return eint(1) + u'A'; }, 66},
        {"0 + byte 200", [] { return eint(0) + std::uint8_t{200}; }, 200},
        {"0 + sbyte -1", [] { return eint(0) + std::int8_t{-1}; }, -1},
        {"0 | char U+FFFF", [] { return eint(0) | u'\xFFFF'; }, 0xFFFF},
    };
    // In the last rows each narrow operand widens by its own signedness: sbyte -1 stays -1, while
    // U+FFFF becomes 65535.
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.compute()), c.expected) << c.expression;
    }
}

TEST_F(EintTest, OperatorsLeaveTheLeftOperandUnchanged) {
    const eint seven = 7;
    const eint ten = seven + 3;
    EXPECT_EQ(Read(seven), 7);
    EXPECT_EQ(Read(ten), 10);
    // Changing the copy and reading both shows that the two values share nothing a store could
    // alter.
    eint copy = seven;
    ++copy;
    EXPECT_EQ(Read(copy), 8);
    EXPECT_EQ(Read(seven), 7);
}

TEST_F(EintTest, ZeroInitialisedReadsZeroWithoutTheScrambler) {
    Сryptographer::EncodeKey().clear();  // any scrambling now fails
    Сryptographer::EncryptKey().clear();
    // No number was given, so there is no text to decode, and a read must yield 0 without needing
    // a key.
    const eint zeroInitialised;
    EXPECT_EQ(Read(zeroInitialised), 0);
    EXPECT_EQ(zeroInitialised.ToString(), "0");
    // Encoding needs at least one key byte, so storing even a 0 throws while the key is empty.
    EXPECT_THROW(eint(0), engine::IndexOutOfRangeError) << "a constructed zero does use the scrambler";
}

TEST_F(EintTest, StoredAsTwoHalvesOfTheRunKeyText) {
    const struct {
        std::int32_t value;
        // The encoded text is base64, four characters for every three bytes begun. 123 has three
        // characters and gives 4, so each half is 2; 1234567 has seven, giving 12 and halves of 6.
        std::size_t half;
    } cases[] = {{0, 2}, {5, 2}, {-5, 2}, {123, 2}, {1234, 4}, {1234567, 6}, {-2147483647 - 1, 8}};
    for (const auto& c : cases) {
        const eint value = c.value;
        EXPECT_EQ(ScrambledFields::A(value).size(), c.half) << c.value;
        EXPECT_EQ(ScrambledFields::B(value).size(), c.half) << c.value;
        // The halves must join to exactly what Encode returns; a different split or order would
        // break decoding.
        EXPECT_EQ(ScrambledFields::A(value) + ScrambledFields::B(value), Сryptographer::Encode(c.value)) << c.value;
        EXPECT_EQ(Read(value), c.value);
        // Automatic encryption is off by default, so no fixed-key text is kept.
        EXPECT_TRUE(value.EncryptedValue().empty());
    }
}

TEST_F(EintTest, EveryReadUnscramblesAgain) {
    // XOR with 0x00 changes nothing, so under this key the digit is merely base64 encoded.
    Сryptographer::EncodeKey() = {0x00};
    const eint value = 5;
    EXPECT_EQ(Read(value), 5);
    Сryptographer::EncodeKey() = {0x40};  // as if read in a later run: '5' ^ 0x40 is 'u'
    // A 'u' is not a digit, so parsing fails. The throw also proves that the first read left no
    // plain copy behind to answer the second.
    EXPECT_THROW(Read(value), engine::FormatError);
}

TEST_F(EintTest, ExplicitConversionsKeepLowBitsAndTwosComplement) {
    const eint minusOne = -1;
    EXPECT_EQ(static_cast<std::uint32_t>(minusOne), 4294967295u);
    EXPECT_EQ(static_cast<std::uint64_t>(minusOne), 18446744073709551615u);
    EXPECT_EQ(static_cast<char16_t>(minusOne), u'\xFFFF');
    EXPECT_EQ(static_cast<std::uint8_t>(eint(300)), 44);
    EXPECT_EQ(static_cast<std::int8_t>(eint(200)), -56);
    // These targets are reached without a cast. That includes float, although it can lose digits:
    // 16777217 needs 25 bits and a float holds 24, so it becomes 16777216.
    const std::int64_t asLong = eint(eint::MinValue);
    const double asDouble = eint(-3);
    const float asFloat = eint(16777217);
    EXPECT_EQ(asLong, -2147483648LL);
    EXPECT_EQ(asDouble, -3.0);
    EXPECT_EQ(asFloat, 16777216.0f);
    const engine::Decimal asDecimal = eint(eint::MinValue);
    EXPECT_EQ(asDecimal.ToString(), "-2147483648");
}

TEST_F(EintTest, AutomaticEncryptionKeepsTheFixedKeyTextOfEveryStore) {
    const eint value(42, true);
    EXPECT_EQ(value.EncryptedValue(), Сryptographer::Encrypt(42));
    // The automatic encryption setting passes from the operand to the result, so the sum keeps
    // fixed-key text for 43.
    const eint next = value + 1;
    EXPECT_EQ(next.EncryptedValue(), Сryptographer::Encrypt(43));
    EXPECT_EQ(Read(next), 43);
    EXPECT_TRUE(eint(42).EncryptedValue().empty());
}

TEST_F(EintTest, FixedKeyTextReadsBackInThisAndAnyLaterRun) {
    const eint made(42, true);
    EXPECT_EQ(Read(eint(made.EncryptedValue(), TypeValue::Encrypted)), 42);
    // Halves encoded before this line can no longer be decoded. The fixed-key text does not depend
    // on the run key, so the value built next still reads 42.
    Сryptographer::EncodeKey() = {0x11, 0x22};          // a later run has another run key
    const eint restored("CJU=", TypeValue::Encrypted);  // made by an earlier build
    EXPECT_EQ(Read(restored), 42);
    EXPECT_EQ(restored.EncryptedValue(), "CJU=");
    // The addition reads 42 from the kept text, then stores 43 with the run key now in force.
    EXPECT_EQ(Read(restored + 1), 43) << "a later store is what reads return";
}

TEST_F(EintTest, EncryptMakesTheValueReadAsTheGivenOneUntilTheNextStore) {
    eint value = 1;
    const std::string halves = ScrambledFields::A(value) + ScrambledFields::B(value);
    // Only the kept text changes. The halves still encode 1, so a read of 99 shows which of the
    // two wins.
    value.Encrypt(99);
    EXPECT_EQ(Read(value), 99);
    EXPECT_EQ(ScrambledFields::A(value) + ScrambledFields::B(value), halves);
    // An addition based on the halves would give 2 here, not 100.
    const eint next = value + 1;  // reads 99 first
    EXPECT_EQ(Read(next), 100);
    EXPECT_TRUE(next.EncryptedValue().empty()) << "without automatic encryption a store drops the kept text";
    EXPECT_EQ(ScrambledFields::A(next) + ScrambledFields::B(next), Сryptographer::Encode(100));
}

TEST_F(EintTest, TextConstructors) {
    EXPECT_EQ(Read(eint(Сryptographer::Encode(-12), TypeValue::Encoded)), -12);
    EXPECT_EQ(Read(eint("42", TypeValue::Normal)), 42);
    // Empty text means 0 for each of the three kinds and skips decoding, whereas other malformed
    // text throws.
    EXPECT_EQ(Read(eint("", TypeValue::Normal)), 0);
    EXPECT_EQ(Read(eint("", TypeValue::Encoded)), 0);
    EXPECT_EQ(Read(eint("", TypeValue::Encrypted)), 0);
    EXPECT_THROW(eint("forty", TypeValue::Normal), engine::FormatError);
    EXPECT_THROW(eint("not base64!", TypeValue::Encoded), engine::FormatError);
}

TEST_F(EintTest, ParseAndTryParse) {
    const CultureInfo& invariant = CultureInfo::InvariantCulture();
    EXPECT_EQ(Read(eint::Parse("", invariant)), 0);
    EXPECT_EQ(Read(eint::Parse(" -17 ", invariant)), -17);
    EXPECT_EQ(Read(eint::Parse("ff", NumberStyles::HexNumber)), 255);
    EXPECT_EQ(Read(eint::Parse("1,000", NumberStyles::Number, invariant)), 1000);
    EXPECT_THROW(eint::Parse("abc", invariant), engine::FormatError);
    // One above the maximum of 2147483647, so the digits are valid and the error is an overflow.
    EXPECT_THROW(eint::Parse("2147483648", invariant), engine::OverflowError);

    // A start value other than 0 makes the reset by a failed TryParse visible.
    eint result = 5;
    EXPECT_FALSE(eint::TryParse("abc", result));
    EXPECT_EQ(Read(result), 0);
    EXPECT_TRUE(eint::TryParse("12", result));
    EXPECT_EQ(Read(result), 12);
    // Parse takes empty text as 0, but TryParse reports it as a failure. The output is 0 in both
    // cases, so callers have to look at the return value.
    EXPECT_FALSE(eint::TryParse("", NumberStyles::Integer, invariant, result));
    EXPECT_EQ(Read(result), 0);
}

TEST_F(EintTest, ToStringFormsFormatAsAnInt) {
    const eint value = -1234;
    const CultureInfo& invariant = CultureInfo::InvariantCulture();
    EXPECT_EQ(value.ToString(), "-1234");
    EXPECT_EQ(value.ToString("N0"), "-1,234");
    EXPECT_EQ(value.ToString(invariant), "-1234");
    // Hex shows the two's complement bits: 4294967296 - 1234 = 4294966062, which is fffffb2e.
    EXPECT_EQ(value.ToString("x", invariant), "fffffb2e");
}

}  // namespace
}  // namespace TorvaneInt::SmartVariables
