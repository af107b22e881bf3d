// The rules every scrambled type shares, over all of them, and the integer types' operators and conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "core/values/Cryptographer.h"
#include "core/values/ValuesJson.h"
#include "core/values/efloat.h"
#include "core/values/eint.h"
#include "core/values/estring.h"
#include "platform/engine/Errors.h"
#include "tests/core/values/KeysRestored.h"

namespace TorvaneInt::SmartVariables {
namespace {

using Security::Сryptographer;

// For each type: the plain type it converts to, values that exercise its text form, and a text it cannot read.
template <typename E>
struct Sample;

template <>
struct Sample<ebool> {
    using Plain = bool;
    // Lists need at least two different entries, because the Encrypt test stores the first and
    // replaces it with the second. The first must not be the zero value, or the JSON test could
    // not tell a lost value from a kept one.
    static std::vector<Plain> Values() { return {true, false}; }
    static constexpr const char* kBadText = "yes";
};
template <>
struct Sample<ebyte> {
    using Plain = std::uint8_t;
    static std::vector<Plain> Values() { return {1, 200, ebyte::MaxValue}; }
    // One past the largest value, 255, so it is a proper number that fails on range; the signed
    // and 64-bit types below use their own limits the same way.
    static constexpr const char* kBadText = "256";
};
template <>
struct Sample<esbyte> {
    using Plain = std::int8_t;
    static std::vector<Plain> Values() { return {5, esbyte::MinValue, esbyte::MaxValue}; }
    static constexpr const char* kBadText = "-129";
};
template <>
struct Sample<echar> {
    using Plain = char16_t;
    // ASCII, Cyrillic (two UTF-8 bytes), CJK (three) and the last code unit that is no surrogate.
    static std::vector<Plain> Values() { return {u'A', u'Ж', u'中', u'\uFFFF'}; }
    static constexpr const char* kBadText = "ab";
};
template <>
struct Sample<euint> {
    using Plain = std::uint32_t;
    static std::vector<Plain> Values() { return {7u, euint::MaxValue}; }
    // A proper number, but an unsigned type has no negative values.
    static constexpr const char* kBadText = "-1";
};
template <>
struct Sample<elong> {
    using Plain = std::int64_t;
    static std::vector<Plain> Values() { return {-9, elong::MinValue, elong::MaxValue}; }
    static constexpr const char* kBadText = "9223372036854775808";
};
template <>
struct Sample<eulong> {
    using Plain = std::uint64_t;
    static std::vector<Plain> Values() { return {1u, eulong::MaxValue}; }
    static constexpr const char* kBadText = "18446744073709551616";
};
template <>
struct Sample<edouble> {
    using Plain = double;
    // Covers a fraction, a large exponent, the smallest subnormal and a value whose text is a name
    // instead of digits.
    static std::vector<Plain> Values() { return {-2.5, 1e300, 5e-324, edouble::PositiveInfinity}; }
    static constexpr const char* kBadText = "1.5.2";
};
template <>
struct Sample<edecimal> {
    using Plain = engine::Decimal;
    static std::vector<Plain> Values() {
        return {engine::Decimal("12.50"), edecimal::MinValue, engine::Decimal("0.0000000000000000000000000001")};
    }
    static constexpr const char* kBadText = "1e5";  // the number style has no exponent
};
template <>
struct Sample<estring> {
    using Plain = std::string;
    // Plain ASCII, text with multi-byte characters, and a text far longer than any number's, so
    // that the scrambling is tried at very different lengths.
    static std::vector<Plain> Values() { return {"hello", "Привет, мир", std::string(300, 'x')}; }
    static constexpr const char* kBadText = nullptr;  // every text is one
};
template <>
struct Sample<eDateTime> {
    using Plain = engine::DateTime;
    static std::vector<Plain> Values() {
        // A leap day and the last seconds of the first and last days of the calendar, all in whole
        // seconds.
        return {engine::DateTime(2024, 2, 29, 13, 5, 9), engine::DateTime(1, 1, 1, 23, 59, 59),
                engine::DateTime(9999, 12, 31, 23, 59, 59)};
    }
    // Fails whichever part is taken as the month, since neither 13 nor 45 is one.
    static constexpr const char* kBadText = "13/45/2024";
};

template <typename E>
class ScrambledType : public testing::KeysRestored {
protected:
    using Plain = typename Sample<E>::Plain;
    static Plain Read(const E& value) { return static_cast<Plain>(value); }
    // What a store scrambles: the value's text form, a text itself.
    static std::string TextFormOf(const Plain& value) {
        if constexpr (std::is_same_v<Plain, std::string>) {
            return value;
        } else {
            char text[TextForm<Plain>::kCapacity];
            return std::string(text, TextForm<Plain>::Write(value, text));
        }
    }
};

using Types =
    ::testing::Types<ebool, ebyte, esbyte, echar, euint, elong, eulong, edouble, edecimal, estring, eDateTime>;
TYPED_TEST_SUITE(ScrambledType, Types);

TYPED_TEST(ScrambledType, ZeroInitialisedReadsZeroWithoutTheScrambler) {
    // With empty keys any use of the scrambler would fail.
    Сryptographer::EncodeKey().clear();
    Сryptographer::EncryptKey().clear();
    EXPECT_TRUE(this->Read(TypeParam()) == typename TestFixture::Plain{});
}

TYPED_TEST(ScrambledType, StoresAndReadsBackEachValue) {
    for (const auto& value : Sample<TypeParam>::Values()) {
        const TypeParam held(value, false);
        EXPECT_TRUE(this->Read(held) == value);
        // The copy must be readable on its own, so the scrambled state has to travel whole.
        const TypeParam copy = held;
        EXPECT_TRUE(this->Read(copy) == value);
        // With false as the second argument no fixed-key text is produced; the tests that pass
        // true look at that text.
        EXPECT_TRUE(held.EncryptedValue().empty());
    }
}

TYPED_TEST(ScrambledType, KeepsOnlyTheScrambledTextInEqualHalves) {
    for (const auto& value : Sample<TypeParam>::Values()) {
        const TypeParam held(value, false);
        const std::string a = ScrambledFields::A(held);
        const std::string b = ScrambledFields::B(held);
        const std::string plain = Сryptographer::Decode(a + b);
        EXPECT_EQ(a.size(), b.size());
        EXPECT_EQ((a.size() + b.size()) % 4, 0u);
        EXPECT_EQ(plain, this->TextFormOf(value)) << "the scrambled text is the value's text form";
        if (plain.size() > 2) {
            EXPECT_EQ((a + b).find(plain), std::string::npos) << plain;
        }
    }
}

TYPED_TEST(ScrambledType, FixedKeyAndPerRunTextsReadBack) {
    for (const auto& value : Sample<TypeParam>::Values()) {
        const TypeParam encrypting(value, true);
        ASSERT_FALSE(encrypting.EncryptedValue().empty());
        // The three text kinds take different routes to the same value: Encrypted is the fixed-key
        // text, Encoded the text under this run's key, and Normal the plain text form.
        EXPECT_TRUE(this->Read(TypeParam(encrypting.EncryptedValue(), TypeValue::Encrypted)) == value);
        const std::string perRun = Сryptographer::Encode(TypeParam(value, false).ToString());
        EXPECT_TRUE(this->Read(TypeParam(perRun, TypeValue::Encoded)) == value);
        EXPECT_TRUE(this->Read(TypeParam(TypeParam(value, false).ToString(), TypeValue::Normal)) == value);
    }
    // The constructor takes an empty text as the zero value for each type, even for ebool, whose
    // Parse refuses it further down.
    EXPECT_TRUE(this->Read(TypeParam("", TypeValue::Normal)) == typename TestFixture::Plain{});
}

TYPED_TEST(ScrambledType, EncryptMakesTheValueReadAsTheGivenOne) {
    const auto values = Sample<TypeParam>::Values();
    TypeParam held(values[0], false);
    // The object starts with a different value, so an Encrypt that changed nothing would be
    // caught.
    held.Encrypt(values[1]);
    EXPECT_TRUE(this->Read(held) == values[1]);
}

TYPED_TEST(ScrambledType, JsonHoldsTheTwoFieldsAndReadsBackZeroInitialised) {
    // Not `auto`: the vector of bools hands out references into itself.
    const typename TestFixture::Plain value = Sample<TypeParam>::Values()[0];
    TypeParam held(value, true);
    held.OnBeforeSerialize();
    // ordered_json keeps fields in the order they were written, which is what allows the check
    // that autoEncrypt comes first.
    const nlohmann::ordered_json written = held;
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written.begin().key(), "autoEncrypt");
    EXPECT_EQ(written["autoEncrypt"], true);
    // The copy goes through its own JSON form and comes back as the same JSON.
    const auto read = written.get<TypeParam>();
    // Comparing the dumped texts also compares the order of the fields, not just their contents.
    EXPECT_EQ(nlohmann::ordered_json(read).dump(), written.dump());
    EXPECT_TRUE(this->Read(read) == typename TestFixture::Plain{}) << "only the two fields come back";
    // An object in place of the serialized text must surface as the engine's own format error, not
    // as an exception of the JSON library.
    EXPECT_THROW(nlohmann::json::parse(R"({"serializeValue":{}})").get<TypeParam>(), engine::FormatError);
}

TYPED_TEST(ScrambledType, UnreadableTextsFail) {
    const char* bad = Sample<TypeParam>::kBadText;
    if (bad == nullptr) {
        GTEST_SKIP() << "every text is a value of this type";
    }
    // The kind of error depends on the type, since "256" is out of range and "yes" is malformed,
    // so only the common base is asked for.
    EXPECT_THROW(TypeParam(bad, TypeValue::Normal), engine::Error) << bad;
    EXPECT_THROW(TypeParam(Сryptographer::Encode(std::string_view(bad)), TypeValue::Encoded), engine::Error)
        << "the scrambled text of a bad text fails as the conversion does";
    // The blank and the '!' are not in the Base64 alphabet, so this is a format error for each
    // type that gets here, whatever its own text rules are.
    EXPECT_THROW(TypeParam("not base64!", TypeValue::Encrypted), engine::FormatError);
}

// Needs only the saved keys, because its test overwrites EncodeKey once for each key it tries.
class ScrambledHalves : public testing::KeysRestored {};

// Stores scramble and encode each group in one pass, and reads decode and unscramble in one, with the key read a
// word at a time; whatever the key's length and the text's, the halves must join to what the general encoding
// writes, and read back.
TEST_F(ScrambledHalves, JoinToTheGeneralEncodingForEveryKeyAndTextLength) {
    using Key = Сryptographer::Key;
    // The lengths cover keys shorter than a machine word, keys just below, at and above 16 bytes,
    // and longer ones, so wrapping around the key happens at many offsets. The entries are copies:
    // the last one must still hold the run's own key after the loop has overwritten it.
    const Key keys[] = {
        Key{0x5A},     Key{0x01, 0x02}, Key{0x80, 0x7F, 0x33},       Key(4, 0xC3),  Key(15, 0x11),
        Key(16, 0xA5), Key(17, 0x2E),   Сryptographer::EncryptKey(), Key(50, 0x7F), Сryptographer::EncodeKey()};
    std::vector<std::int32_t> ints = {eint::MinValue, eint::MaxValue};
    // Gives texts of each length from 1 to 11 together with the two limits: power 100 adds 933 and
    // -100. The largest sum is 933333333, and the last multiplication reaches 1000000000, so
    // nothing overflows an int.
    for (std::int32_t power = 1; power <= 100000000; power *= 10) {
        ints.push_back(power * 9 + power / 3);
        ints.push_back(-power);
    }
    const float floats[] = {0.5f, 1.0f / 3, -1.5e-5f, 123456.7f, -3.4028235e38f, efloat::NaN, efloat::NegativeInfinity};
    std::vector<std::string> texts;
    for (std::size_t length = 0; length <= 60; ++length) {
        // Every seventh length gets a two-byte character, which puts bytes with the top bit set
        // into the text and shifts its size: length 3 becomes "ddd" plus two bytes, five in all.
        texts.push_back(std::string(length, static_cast<char>('a' + length % 26)) +
                        (length % 7 == 3 ? "\xC3\xA9" : ""));
    }
    for (const Key& key : keys) {
        // The key must be in place before a value is stored, and must stay until it is read back,
        // since both steps use it.
        Сryptographer::EncodeKey() = key;
        // The general Encode is the reference. As the halves must join to its text and A must have
        // half its length, B is left with exactly the other half.
        const auto check = [&](const auto& held, const std::string& joined) {
            const std::string a = ScrambledFields::A(held);
            const std::string b = ScrambledFields::B(held);
            EXPECT_EQ(a + b, joined) << "key size " << key.size();
            EXPECT_EQ(a.size(), joined.size() / 2);
        };
        for (const std::int32_t value : ints) {
            const eint held = value;
            check(held, Сryptographer::Encode(value));
            EXPECT_EQ(std::int32_t{held}, value) << "key size " << key.size();
        }
        for (const float value : floats) {
            const efloat held = value;
            check(held, Сryptographer::Encode(value));
            const float back = held;
            // Compared with the general Decode and not with the original, because the text form's
            // seven digits may name a neighbouring float. NaN never equals itself and needs its
            // own test.
            EXPECT_TRUE(back == Сryptographer::Decode<float>(Сryptographer::Encode(value)) ||
                        (std::isnan(back) && std::isnan(value)))
                << value << " key size " << key.size();
        }
        for (const std::string& text : texts) {
            const estring held = text;
            check(held, Сryptographer::Encode(std::string_view(text)));
            EXPECT_EQ(std::string(held), text) << "key size " << key.size();
        }
    }
}

TEST(ScrambledIntegers, OperatorsWrapAndKeepTheLeftOperand) {
    // Signed results are cast to unsigned 64 bits so that one table can hold them all; -4, for
    // example, is compared as 2^64 - 4. The lambdas capture nothing, which is what lets them
    // convert to plain function pointers.
    const struct {
        const char* expression;
        // Cases that C++ leaves undefined for built-in integers have fixed results here: dividing
        // by zero gives 0, the remainder by zero is the left operand, and MinValue / -1 wraps to
        // MinValue. Shift counts are reduced to the operand's width, so 33 acts as 1 on 32 bits
        // and 65 as 1 on 64 bits. The signed byte -1 must be widened with its sign: 10 plus it is
        // 9, not 265.
        std::uint64_t (*compute)();
        std::uint64_t expected;
    } cases[] = {
        {"euint 3 - 5 wraps", [] { return std::uint64_t{euint(3u) - 5u}; }, 4294967294u},
        {"euint 7 / 0", [] { return std::uint64_t{euint(7u) / 0u}; }, 0},
        {"euint 7 % 0", [] { return std::uint64_t{euint(7u) % 0u}; }, 7},
        {"euint 0x80000000 >> 31 is logical", [] { return std::uint64_t{euint(0x80000000u) >> 31}; }, 1},
        {"euint 1 << 33", [] { return std::uint64_t{euint(1u) << 33}; }, 2},
        {"euint | char", [] { return std::uint64_t{euint(0xF0u) | u'\x0F'}; }, 0xFF},
        {"elong MinValue / -1", [] { return static_cast<std::uint64_t>(std::int64_t{elong(elong::MinValue) / -1}); },
         static_cast<std::uint64_t>(elong::MinValue)},
        {"elong MinValue % -1", [] { return static_cast<std::uint64_t>(std::int64_t{elong(elong::MinValue) % -1}); },
         0},
        {"elong -8 >> 1 is arithmetic", [] { return static_cast<std::uint64_t>(std::int64_t{elong(-8L) >> 1}); },
         static_cast<std::uint64_t>(std::int64_t{-4})},
        {"elong + sbyte sign-extends",
         [] { return static_cast<std::uint64_t>(std::int64_t{elong(10L) + std::int8_t{-1}}); }, 9},
        {"elong 1 << 65", [] { return static_cast<std::uint64_t>(std::int64_t{elong(1L) << 65}); }, 2},
        {"eulong 1 << 65", [] { return std::uint64_t{eulong(1ul) << 65}; }, 2},
        {"eulong MaxValue + 1", [] { return std::uint64_t{eulong(eulong::MaxValue) + 1u}; }, 0},
        {"eulong MaxValue * byte 2", [] { return std::uint64_t{eulong(eulong::MaxValue) * std::uint8_t{2}}; },
         eulong::MaxValue - 1},
        {"++euint MaxValue",
         [] {
             // Increment changes its operand, so it needs a named variable instead of a temporary.
             euint v = euint::MaxValue;
             return std::uint64_t{++v};
         },
         0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.compute(), c.expected) << c.expression;
    }
    // Binary operators must return a new value; the left operand still reads 7 after the sum of 10
    // is made.
    const euint left = 7u;
    const euint sum = left + 3u;
    EXPECT_EQ(std::uint32_t{left}, 7u);
    EXPECT_EQ(std::uint32_t{sum}, 10u);
}

TEST(ScrambledIntegers, NarrowingConversionsKeepTheLowBits) {
    EXPECT_EQ(static_cast<std::int8_t>(ebyte(std::uint8_t{255})), -1);
    // A wider target gets the sign extended first and is then read as unsigned, so the byte 0xFF
    // becomes 0xFFFFFFFF and not 255.
    EXPECT_EQ(static_cast<std::uint32_t>(esbyte(std::int8_t{-1})), 4294967295u);
    EXPECT_EQ(static_cast<std::uint64_t>(esbyte(std::int8_t{-1})), 18446744073709551615u);
    EXPECT_EQ(static_cast<char16_t>(esbyte(std::int8_t{-1})), u'\xFFFF');
    EXPECT_EQ(static_cast<std::int32_t>(euint(euint::MaxValue)), -1);
    EXPECT_EQ(static_cast<std::uint8_t>(elong(std::int64_t{0x1234})), 0x34);
    EXPECT_EQ(static_cast<std::int64_t>(eulong(eulong::MaxValue)), -1);
    // The character is U+0100, whose low byte is zero, so nothing of it is left in eight bits.
    EXPECT_EQ(static_cast<std::uint8_t>(echar(u'Ā')), 0x00);
    // The decimal must be made from the unsigned value; going through a signed 64-bit integer
    // would give -1.
    EXPECT_EQ(static_cast<engine::Decimal>(eulong(eulong::MaxValue)).ToString(), "18446744073709551615");
}

TEST(ScrambledIntegers, ParseAndTryParse) {
    EXPECT_EQ(std::int64_t{elong::Parse("-9223372036854775808", NumberStyles::Integer)}, elong::MinValue);
    // Differs from ParseInt32, which rejects the empty text with a format error.
    EXPECT_EQ(std::uint8_t{ebyte::Parse("", NumberStyles::Integer)}, 0) << "the empty text is no failure";
    EXPECT_EQ(std::int8_t{esbyte::Parse("FF", NumberStyles::HexNumber)}, -1) << "hex fills the type's width";
    EXPECT_THROW(euint::Parse("4294967296", NumberStyles::Integer), engine::OverflowError);
    EXPECT_THROW(eulong::Parse("12a", NumberStyles::Integer), engine::FormatError);
    // Starts at 5 so that the zero checked after the failed call can only have come from TryParse.
    eulong parsed = 5u;
    EXPECT_FALSE(eulong::TryParse("-1", parsed));
    EXPECT_EQ(std::uint64_t{parsed}, 0u);
    EXPECT_TRUE(eulong::TryParse("18446744073709551615", parsed));
    EXPECT_EQ(std::uint64_t{parsed}, eulong::MaxValue);
}

TEST(ScrambledBoolAndChar, TextsAndParsing) {
    EXPECT_EQ(ebool(true).ToString(), "True");
    EXPECT_EQ(ebool(false).ToString(CultureInfo::InvariantCulture()), "False");
    // Letter case and surrounding blanks do not matter when reading, although writing always gives
    // "True" or "False".
    EXPECT_TRUE(bool{ebool::Parse("  tRUE ")});
    EXPECT_THROW(ebool::Parse(""), engine::FormatError);
    // Starts as true, so reading false afterwards shows that the failed TryParse reset it; the
    // digit 1 is not accepted as a truth value.
    ebool flag = true;
    EXPECT_FALSE(ebool::TryParse("1", flag));
    EXPECT_FALSE(bool{flag});

    EXPECT_EQ(echar(u'Ж').ToString(), "Ж");
    EXPECT_EQ(char16_t{echar::Parse("Ж")}, u'Ж');
    EXPECT_EQ(char16_t{echar(u'\xD800')}, u'\xFFFD') << "a lone surrogate cannot travel as UTF-8";
    // A text must hold exactly one UTF-16 unit. The four-byte character would need two, and C0 80
    // is an overlong form of the zero character, which is not valid UTF-8.
    for (const char* text : {"", "ab", "\xF0\x9F\x98\x80" /* outside the basic plane */, "\xC0\x80"}) {
        EXPECT_THROW(echar::Parse(text), engine::FormatError) << text;
        echar c = u'x';
        EXPECT_FALSE(echar::TryParse(text, c));
        EXPECT_EQ(char16_t{c}, u'\0');
    }
}

}  // namespace
}  // namespace TorvaneInt::SmartVariables
