/*
 * Pins down how 32-bit integers and single floats turn into text and back. Tables of cases fix the
 * results of the format and parse functions, including which error a bad text, value or style
 * raises. The later tests then take those functions as the reference: TextForm, the separate path
 * for stored values, must write the same text and read it to the same value or the same kind of
 * error. Seeded random numbers and deliberately damaged texts widen that comparison beyond the
 * hand-written cases.
 */
#include "core/values/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {
namespace {

// Fixes the separators, the currency sign and the names of the special values, so the expected
// texts do not depend on the machine's settings.
const NumberFormatInfo& Invariant() {
    return NumberFormatInfo::InvariantInfo();
}

constexpr float kInf = std::numeric_limits<float>::infinity();
// The thousands flag goes with the text "1,234.5" below, which must read as 1234.5.
constexpr NumberStyles kFloatDefault = NumberStyles::Float | NumberStyles::AllowThousands;

// The number after the letter means different things: D3 and x4 pad with zeros, E2 and N0 set the
// decimals, and G2 limits the significant digits, so 999 rounds up to 1E+03. With no number, F, N,
// P and C show two decimals and E shows six. X writes the two's complement bits, hence FFFFFFFF
// for -1. The smallest value is spelt -2147483647 - 1 because 2147483648 alone does not fit an
// int.
TEST(NumberText, Int32Formats) {
    const struct {
        std::int32_t value;
        const char* format;
        const char* text;
    } cases[] = {
        {0, "", "0"},
        {-2147483647 - 1, "", "-2147483648"},
        {123, "G", "123"},
        {5, "D3", "005"},
        {-5, "d3", "-005"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {5, "F", "5.00"},
        {1234567, "N", "1,234,567.00"},
        {-1234567, "N0", "-1,234,567"},
        {12345, "E2", "1.23E+004"},
        {12350, "e2", "1.24e+004"},  // digits round half away from zero
        {0, "E", "0.000000E+000"},
        {12345, "G3", "1.23E+04"},
        {100, "G2", "1E+02"},
        {999, "G2", "1E+03"},
        {5, "P", "500.00 %"},
        {-1234, "C", "(\u00A41,234.00)"},
        {1234, "c0", "\u00A41,234"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatInt32(c.value, c.format, Invariant()), c.text) << c.value << " " << c.format;
    }
}

// With no format a float gets seven significant digits and switches to an exponent outside a
// middle range: 1234567 and 0.0001 stay plain, while 12345678 and 1e-5 do not. The seven-digit
// limit also holds under F, where 123456789 comes out as 123456800, and only an explicit G9 or a
// needed R shows more. Halves round away from zero, so 2.5 under F0 is 3, and negative zero loses
// its sign.
TEST(NumberText, SingleFormats) {
    const struct {
        float value;
        const char* format;
        const char* text;
    } cases[] = {
        {1.0f / 3, "", "0.3333333"},
        {1e8f, "", "1E+08"},
        {1.5f, "", "1.5"},
        {-1.5f, "", "-1.5"},
        {std::numeric_limits<float>::quiet_NaN(), "", "NaN"},
        {kInf, "", "Infinity"},
        {-kInf, "", "-Infinity"},
        {1.2345678e-5f, "", "1.234568E-05"},
        {0.0001f, "", "0.0001"},
        {1e-5f, "", "1E-05"},
        {1234567.0f, "", "1234567"},
        {12345678.0f, "", "1.234568E+07"},
        {std::numeric_limits<float>::max(), "", "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "", "1.401298E-45"},
        {-0.0f, "", "0"},
        {1e8f, "g", "1e+08"},
        {0.1f, "G9", "0.100000001"},
        {2.5f, "F0", "3"},
        {0.1f, "F10", "0.1000000000"},  // 7 significant digits, then zeros
        {123456789.0f, "F0", "123456800"},
        {1234.5678f, "N2", "1,234.57"},
        {1.5f, "E", "1.500000E+000"},
        {1.5f, "e2", "1.50e+000"},
        {0.5f, "P0", "50 %"},
        {0.1f, "R", "0.1"},
        {16777216.0f, "R", "16777216"},  // 7 digits do not read back, so 9
        {-2.5f, "C1", "(\u00A42.5)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatSingle(c.value, c.format, Invariant()), c.text) << c.value << " " << c.format;
    }
}

TEST(NumberText, UnknownFormatLettersFailAndLongerFormatsAreCustom) {
    // R is refused for integers although SingleFormats uses it for floats; D and X are the
    // reverse, accepted for integers and refused for floats.
    EXPECT_THROW(FormatInt32(1, "R", Invariant()), engine::FormatError);
    EXPECT_THROW(FormatInt32(1, "Z", Invariant()), engine::FormatError);
    EXPECT_THROW(FormatSingle(1, "D", Invariant()), engine::FormatError);
    EXPECT_THROW(FormatSingle(1, "X", Invariant()), engine::FormatError);
    // A precision of three digits makes no standard format: "F" is a literal and the zeros are placeholders.
    EXPECT_EQ(FormatInt32(1, "F100", Invariant()), "F101");
    // The 1 in the format is a literal as well: "F1" is copied, then the value 1 fills the two
    // zeros as "01", which together give "F101".
    EXPECT_EQ(FormatSingle(1, "F100", Invariant()), "F101");
}

// The style decides what may surround the digits: a trailing minus needs more than Integer, and
// parentheses negate under Any. A decimal part is accepted when it is zero, so "1.000" reads as 1.
// Hex digits fill the 32 bits directly, which makes FFFFFFFF read as -1 instead of overflowing.
TEST(NumberText, Int32Parses) {
    const struct {
        const char* text;
        NumberStyles style;
        std::int32_t value;
    } cases[] = {
        {"42", NumberStyles::Integer, 42},
        {" \t-42 \n", NumberStyles::Integer, -42},
        {"+7", NumberStyles::Integer, 7},
        {"-0", NumberStyles::Integer, 0},
        {"2147483647", NumberStyles::Integer, 2147483647},
        {"-2147483648", NumberStyles::Integer, -2147483647 - 1},
        {"1,234", NumberStyles::Number, 1234},
        {"1.000", NumberStyles::Number, 1},
        {"5-", NumberStyles::Number, -5},
        {"(5)", NumberStyles::Any, -5},
        {"\u00A41,234", NumberStyles::Currency, 1234},
        {"1e3", NumberStyles::Integer | NumberStyles::AllowExponent, 1000},
        {"ff", NumberStyles::HexNumber, 255},
        {"FFFFFFFF", NumberStyles::HexNumber, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInt32(c.text, c.style, Invariant()), c.value) << c.text;
        // Starts at 99, which no case expects, so the comparison below shows that the call really
        // wrote its result.
        std::int32_t result = 99;
        EXPECT_TRUE(TryParseInt32(c.text, c.style, Invariant(), result)) << c.text;
        EXPECT_EQ(result, c.value) << c.text;
    }
}

// The two ways a text can fail: Format when it does not have the shape the style allows, Overflow
// when it is a proper number that the 32-bit integer cannot hold.
enum class Failure { Format, Overflow };

// The same text can fail or pass by style: "1,234" fails here under Integer but reads under Number
// above. A non-zero fraction such as "1.5" counts as overflow, not as bad format. The nine hex
// digits of "100000000" need 33 bits, so they overflow too.
TEST(NumberText, Int32ParseFailures) {
    const struct {
        const char* text;
        NumberStyles style;
        Failure failure;
    } cases[] = {
        {"", NumberStyles::Integer, Failure::Format},
        {"abc", NumberStyles::Integer, Failure::Format},
        {"- 5", NumberStyles::Integer, Failure::Format},
        {"5 5", NumberStyles::Integer, Failure::Format},
        {"1,234", NumberStyles::Integer, Failure::Format},
        {"1.0", NumberStyles::Integer, Failure::Format},
        {"(5", NumberStyles::Any, Failure::Format},
        {"2147483648", NumberStyles::Integer, Failure::Overflow},
        {"-2147483649", NumberStyles::Integer, Failure::Overflow},
        {"1.5", NumberStyles::Number, Failure::Overflow},
        {"100000000", NumberStyles::HexNumber, Failure::Overflow},
    };
    for (const auto& c : cases) {
        if (c.failure == Failure::Format) {
            EXPECT_THROW(ParseInt32(c.text, c.style, Invariant()), engine::FormatError) << c.text;
        } else {
            EXPECT_THROW(ParseInt32(c.text, c.style, Invariant()), engine::OverflowError) << c.text;
        }
        std::int32_t result = 99;
        EXPECT_FALSE(TryParseInt32(c.text, c.style, Invariant(), result)) << c.text;
        // Both kinds of failure must reset the result to zero; a caller cannot rely on its earlier
        // value surviving.
        EXPECT_EQ(result, 0) << c.text;
    }
}

// Rounding goes to the nearest float, so "1.401298E-45" gives the smallest subnormal and "1e-50",
// far below it, gives 0 without an error. Blanks around a number or around an infinity are
// ignored.
TEST(NumberText, SingleParses) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"0.3333333", 0.3333333f},
        {"1E+08", 1e8f},
        {"1.234568E-05", 1.234568e-5f},
        {" 12.5 ", 12.5f},
        {"1,234.5", 1234.5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"-1.5e2", -150.0f},
        {"3.402823E+38", 3.402823e38f},
        {"3.4028235E+38", std::numeric_limits<float>::max()},
        {"1.401298E-45", std::numeric_limits<float>::denorm_min()},
        {"1e-50", 0.0f},
        {"Infinity", kInf},
        {" -Infinity ", -kInf},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSingle(c.text, kFloatDefault, Invariant()), c.value) << c.text;
    }
    // NaN is unequal even to itself and -0 equals 0, so these need isnan and signbit instead of
    // the table. The minus on a zero survives in "-0.0", with its decimal part, but not in "-0".
    EXPECT_TRUE(std::isnan(ParseSingle("NaN", kFloatDefault, Invariant())));
    EXPECT_TRUE(std::signbit(ParseSingle("-0.0", kFloatDefault, Invariant())));
    EXPECT_FALSE(std::signbit(ParseSingle("-0", kFloatDefault, Invariant())));
}

// The names of special values are case-sensitive, so "infinity" fails where "Infinity" reads, and
// an exponent mark must be followed by digits.
TEST(NumberText, SingleParseFailures) {
    for (const char* text : {"", "abc", "1.2.3", "infinity", "1e", "--1"}) {
        EXPECT_THROW(ParseSingle(text, kFloatDefault, Invariant()), engine::FormatError) << text;
        float result = 99;
        EXPECT_FALSE(TryParseSingle(text, kFloatDefault, Invariant(), result)) << text;
        EXPECT_EQ(result, 0.0f);
    }
    // Magnitudes beyond the largest float, about 3.4028235E+38, raise an error instead of becoming
    // infinity, unlike tiny ones, which quietly become 0.
    for (const char* text : {"1e39", "3.5E+38", "-1e39"}) {
        EXPECT_THROW(ParseSingle(text, kFloatDefault, Invariant()), engine::OverflowError) << text;
    }
}

// A bad style is a mistake of the caller and says nothing about the text, so the Try functions
// throw here instead of returning false. The text "5" is readable under ordinary styles, which
// leaves the style as the only cause.
TEST(NumberText, InvalidStylesFailEvenInTryParse) {
    std::int32_t i = 0;
    float f = 0;
    const NumberStyles hexWithSign = NumberStyles::HexNumber | NumberStyles::AllowLeadingSign;
    const NumberStyles undefined = static_cast<NumberStyles>(1024);
    EXPECT_THROW(ParseInt32("5", hexWithSign, Invariant()), engine::ArgumentError);
    EXPECT_THROW(TryParseInt32("5", undefined, Invariant(), i), engine::ArgumentError);
    // For floats the hex style is refused outright, even without the extra sign flag.
    EXPECT_THROW(ParseSingle("5", NumberStyles::HexNumber, Invariant()), engine::ArgumentError);
    EXPECT_THROW(TryParseSingle("5", undefined, Invariant(), f), engine::ArgumentError);
}

// What a store writes must read back to a float with the same text, or the held value would drift.
TEST(NumberText, SingleTextFormReadsBackToTheSameText) {
    std::mt19937 random(20240611);
    char text[TextForm<float>::kCapacity];
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t bits = random();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // Write returns the length it wrote, and the string is built from that length, so no
        // terminating zero is needed. Both arguments name the same buffer, but it is read only
        // after Write has finished.
        const std::string first(text, TextForm<float>::Write(value, text));
        const float back = TextForm<float>::Read(first);
        // Compares texts, not floats, since seven digits may not name the original. 1.0f / 3
        // writes "0.3333333", which reads as the float just below it, and that one writes
        // "0.3333333" again.
        ASSERT_EQ(std::string(text, TextForm<float>::Write(back, text)), first) << bits;
    }
}

// A value's text, or the kind of error reading it fails with; floats by their bits, so that -0 and NaN count.
template <typename Read>
std::string Outcome(Read read) {
    try {
        const auto value = read();
        // value is declared const, so its type is const float; a test against plain float would
        // never match and the float would go through to_string, losing the bits.
        if constexpr (std::is_same_v<decltype(value), const float>) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            return "bits " + std::to_string(bits);
        } else {
            return std::to_string(value);
        }
    } catch (const engine::FormatError&) {
        // The kind of error is all that is kept, not its message. An exception of another type
        // passes through and fails the test.
        return "FormatError";
    } catch (const engine::OverflowError&) {
        return "OverflowError";
    }
}

float FloatFromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Stores and reads write and read the text form their own way; the texts and values must be those of the default
// format and parse, which ToString and Parse use.
TEST(NumberText, TextFormsWriteAndReadAsTheDefaultFormatAndParse) {
    std::mt19937 random(1357911);
    std::vector<std::int32_t> ints = {
        0, 1, -1, 7, 10, -10, 999999999, 1000000000, -1000000000, 2147483647, -2147483647 - 1};
    std::vector<float> floats = {0.0f,
                                 -0.0f,
                                 1.0f / 3,
                                 0.5f,
                                 -1.5f,
                                 1e8f,
                                 1e-5f,
                                 1.2345678e-5f,
                                 12345678.0f,
                                 16777215.0f,
                                 1234567.5f,
                                 9999999.5f,
                                 999999.94f,
                                 0.0001f,
                                 0.00099999994f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 FloatFromBits(0x007FFFFF),
                                 kInf,
                                 -kInf,
                                 std::numeric_limits<float>::quiet_NaN()};
    std::uniform_real_distribution<float> usual(-1e4f, 1e4f);
    for (int i = 0; i < 50000; ++i) {
        ints.push_back(static_cast<std::int32_t>(random()));
        // The cast comes before the subtraction so that small remainders go negative instead of
        // wrapping: 0 to 2000 becomes -1000 to 1000. These short texts would be rare among the
        // full-range integers above.
        ints.push_back(static_cast<std::int32_t>(random() % 2001) - 1000);
        floats.push_back(FloatFromBits(static_cast<std::uint32_t>(random())));
        floats.push_back(usual(random));
    }

    // One buffer serves both loops, so the float capacity must also hold the 11 characters of
    // -2147483648.
    char text[TextForm<float>::kCapacity];
    for (const std::int32_t value : ints) {
        const std::string written(text, TextForm<std::int32_t>::Write(value, text));
        ASSERT_EQ(written, FormatInt32(value, "", Invariant()));
        ASSERT_EQ(TextForm<std::int32_t>::Read(written), value) << written;
    }
    for (const float value : floats) {
        const std::string written(text, TextForm<float>::Write(value, text));
        ASSERT_EQ(written, FormatSingle(value, "", Invariant())) << value;
        // The float read back may differ from the one written, so the two readers are compared
        // with each other and not with the value.
        ASSERT_EQ(Outcome([&] { return TextForm<float>::Read(written); }),
                  Outcome([&] { return ParseSingle(written, kFloatDefault, Invariant()); }))
            << written;
    }
}

TEST(NumberText, TextFormsReadOtherTextsAsTheDefaultParse) {
    // Edges for both readers: leading zeros past the ten digits of the largest int, the int limits
    // and their neighbours, and exponents around 22, the largest power of ten a double holds
    // exactly. 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, and the
    // two 3.402823...E+38 texts lie on either side of the point where rounding leaves the float
    // range.
    const char* texts[] = {
        "",
        "-",
        "+5",
        " 5",
        "5 ",
        "05",
        "-0",
        "0000000007",
        "00000000007",
        "-2147483648",
        "-2147483649",
        "2147483648",
        "9999999999",
        "12a",
        "1,000",
        "1.0",
        "-0.0",
        "0.000",
        ".5",
        "5.",
        "1e5",
        "1E",
        "1E+",
        "1E+999",
        "1E-999",
        "1e-50",
        "1e39",
        "-1e39",
        "1E+22",
        "1E+23",
        "1E-22",
        "1E-23",
        "9007199254740993",
        "123456789012345678901",
        "0.0000000000000000000000000001",
        "3.4028235E+38",
        "3.4028236E+38",
        "NaN",
        "-Infinity",
        "Infinity ",
        "--1",
        "-+1",
        "1e+-5",
        "1.2.3",
        "\xEF\xBF\xBD",
    };
    // Each text goes to both readers, so one meant for floats, such as "1e5", also tests how the
    // integer reader refuses it.
    for (const char* text : texts) {
        EXPECT_EQ(Outcome([&] { return TextForm<std::int32_t>::Read(text); }),
                  Outcome([&] { return ParseInt32(text, NumberStyles::Integer, Invariant()); }))
            << text;
        EXPECT_EQ(Outcome([&] { return TextForm<float>::Read(text); }),
                  Outcome([&] { return ParseSingle(text, kFloatDefault, Invariant()); }))
            << text;
    }
}

// Int texts of eight digits or more are checked a word at a time: a character just outside the digits, or with its
// top bit set, at any place must still make the text fail as the default parse does.
TEST(NumberText, Int32TextFormChecksEveryCharacterOfLongTexts) {
    int checked = 0;
    for (const std::string base : {"12345678", "-12345678", "123456789", "1234567890", "-2147483648", "2147483647"}) {
        for (std::size_t at = 0; at < base.size(); ++at) {
            // '/' and ':' are the neighbours of '0' and '9', while 0xB0 and 0xB9 are those digits
            // with the top bit set. A space at the front leaves a readable number, so outcomes are
            // compared instead of always expecting an error.
            for (const char bad : {'/', ':', ' ', 'a', '\xB0', '\xB9', '\0'}) {
                std::string text = base;
                text[at] = bad;
                ASSERT_EQ(Outcome([&] { return TextForm<std::int32_t>::Read(text); }),
                          Outcome([&] { return ParseInt32(text, NumberStyles::Integer, Invariant()); }))
                    << base << " at " << at;
                ++checked;
            }
        }
        EXPECT_EQ(TextForm<std::int32_t>::Read(base), ParseInt32(base, NumberStyles::Integer, Invariant()));
    }
    // Guards against loops that run empty: the six texts have 57 positions, and seven characters
    // at each make 399 checks.
    EXPECT_GT(checked, 300);
}

}  // namespace
}  // namespace TorvaneInt::SmartVariables
