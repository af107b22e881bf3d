/*
 * Reads text into integers, floats, doubles, decimals, bools and single characters. For numbers,
 * one scanner checks the text against a style and the format symbols and fills a NumberBuffer; a
 * core function per kind of type then converts it and reports success, bad format or overflow. The
 * throwing form turns that outcome into an exception and the trying form into false, though an
 * invalid style throws from both. The TextForm readers use the current format info. Those of int32
 * and float first try a shortcut for plain texts and leave any other text, errors included, to the
 * full parse.
 */
#include "core/values/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "core/values/ByteOrder.h"
#include "core/values/NumberBuffer.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {
namespace {

using detail::IsDigit;
using detail::kInt32Precision;
using detail::NumberBuffer;
using detail::ToSingle;

constexpr const char* kBadNumber = "Input string was not in a correct format.";
constexpr const char* kInt32Overflow = "Value was either too large or too small for an Int32.";
constexpr const char* kSingleOverflow = "Value was either too large or too small for a Single.";
constexpr const char* kUndefinedStyle = "An undefined NumberStyles value is being used.";
constexpr const char* kBadHexStyle =
    "With the AllowHexSpecifier bit set in the enum bit field, the only other valid bits that can be combined into "
    "the enum value must be a subset of those in HexNumber.";
constexpr const char* kHexFloatStyle =
    "The number style AllowHexSpecifier is not supported on floating point data types.";

// The ten low bits; a style with any other bit set is refused by ValidateStyleBits.
constexpr std::int32_t kDefinedStyles = 0x3FF;

bool IsHexLetter(char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// The space and the characters from tab to carriage return. White space outside ASCII does not
// count.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Returns the position after the match, or npos. Most symbols are one character.
std::size_t Match(std::string_view text, std::size_t pos, std::string_view symbol) {
    // An empty symbol matches nothing. ParseNumber depends on this: it empties the currency symbol
    // when currency is not allowed or once the symbol has been read.
    if (symbol.empty() || pos >= text.size() || text[pos] != symbol[0]) {
        return std::string_view::npos;
    }
    if (symbol.size() == 1) {
        return pos + 1;
    }
    if (text.size() - pos < symbol.size() || text.compare(pos, symbol.size(), symbol) != 0) {
        return std::string_view::npos;
    }
    return pos + symbol.size();
}

// Reads a whole text as a number of the given style; false when it is not one.
// Decimals keep their trailing zeros and the places of a zero ("0.00"): they show in the decimal's scale.
bool ParseNumber(std::string_view text, NumberStyles style, const NumberFormatInfo& info, NumberBuffer& number,
                 bool keepPlaces = false) {
    // What has been seen so far. An opening parenthesis sets kSign as well, so that it cannot be
    // combined with a sign; kParens is cleared again when it is closed.
    enum : int { kSign = 1, kParens = 2, kDigits = 4, kNonZero = 8, kDecimal = 16, kCurrency = 32 };
    constexpr std::size_t npos = std::string_view::npos;
    const auto allows = [style](NumberStyles flag) { return HasFlag(style, flag); };

    std::string_view decimalSeparator = info.NumberDecimalSeparator;
    std::string_view groupSeparator = info.NumberGroupSeparator;
    std::string_view currencySymbol;
    const bool parsingCurrency = allows(NumberStyles::AllowCurrencySymbol);
    // The currency separators take precedence here, but the loop over the digits also accepts the
    // plain number separators as long as no currency symbol has been read.
    if (parsingCurrency) {
        currencySymbol = info.CurrencySymbol;
        decimalSeparator = info.CurrencyDecimalSeparator;
        groupSeparator = info.CurrencyGroupSeparator;
    }

    int state = 0;
    std::size_t p = 0;
    // Past the end this gives NUL, which is neither white space nor a digit, so the loops below
    // stop there without a length check of their own.
    const auto at = [&text](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    std::size_t next = npos;

    // A sign stops the white space: "- 5" is no number.
    while (true) {
        // After a sign, white space is skipped only once a currency symbol has been read too, so
        // "-$ 5" can pass where "- 5" cannot. Whatever is not skipped must be a sign, a
        // parenthesis or the symbol, or the prefix ends.
        const char c = at(p);
        if (!IsWhite(c) || !allows(NumberStyles::AllowLeadingWhite) ||
            ((state & kSign) != 0 && (state & kCurrency) == 0)) {
            // The assignment inside the condition records the negative sign at the moment it
            // matches. A match moves `p` itself, so `continue` passes over the step at the end of
            // the loop.
            if (allows(NumberStyles::AllowLeadingSign) && (state & kSign) == 0 &&
                ((next = Match(text, p, info.PositiveSign)) != npos ||
                 ((next = Match(text, p, info.NegativeSign)) != npos && (number.negative = true)))) {
                state |= kSign;
                p = next;
                continue;
            }
            if (c == '(' && allows(NumberStyles::AllowParentheses) && (state & kSign) == 0) {
                state |= kSign | kParens;
                number.negative = true;
            } else if ((next = Match(text, p, currencySymbol)) != npos) {
                state |= kCurrency;
                // Emptied so that the symbol counts once, whether before or after the number.
                currencySymbol = {};
                p = next;
                continue;
            } else {
                break;
            }
        }
        ++p;
    }

    // `digitCount` counts the digits stored, `digitEnd` those kept. Without `keepPlaces` the
    // latter stops at the last non-zero digit: "1200" becomes "12" with scale 4. With it, "12.50"
    // stays "1250" with scale 2.
    int digitCount = 0;
    int digitEnd = 0;
    while (true) {
        const char c = at(p);
        if (IsDigit(c) || (allows(NumberStyles::AllowHexSpecifier) && IsHexLetter(c))) {
            state |= kDigits;
            // Leading zeros are not stored. After the point they lower the scale instead: "0.005"
            // becomes "5" with scale -2.
            if (c != '0' || (state & kNonZero) != 0) {
                if (digitCount < NumberBuffer::kMaxDigits) {
                    number.digits[digitCount++] = c;
                    if (c != '0' || keepPlaces) {
                        digitEnd = digitCount;
                    }
                }
                // Counted even when the digit no longer fits in the buffer, so a number with more
                // than 50 digits keeps its magnitude.
                if ((state & kDecimal) == 0) {
                    ++number.scale;
                }
                state |= kNonZero;
            } else if ((state & kDecimal) != 0) {
                --number.scale;
            }
        } else if (allows(NumberStyles::AllowDecimalPoint) && (state & kDecimal) == 0 &&
                   ((next = Match(text, p, decimalSeparator)) != npos ||
                    (parsingCurrency && (state & kCurrency) == 0 &&
                     (next = Match(text, p, info.NumberDecimalSeparator)) != npos))) {
            state |= kDecimal;
            p = next;
            continue;
        } else if (allows(NumberStyles::AllowThousands) && (state & kDigits) != 0 && (state & kDecimal) == 0 &&
                   ((next = Match(text, p, groupSeparator)) != npos ||
                    (parsingCurrency && (state & kCurrency) == 0 &&
                     (next = Match(text, p, info.NumberGroupSeparator)) != npos))) {
            // Group separators are skipped wherever they stand between the first digit and the
            // point; the size of the groups is not checked, so "1,2,3" reads as 123.
            p = next;
            continue;
        } else {
            break;
        }
        ++p;
    }
    // The buffer has one character more than kMaxDigits, so the NUL fits even after 50 digits.
    number.digits[digitEnd] = '\0';
    number.count = digitEnd;
    // An empty text, a lone sign or a lone point ends here.
    if ((state & kDigits) == 0) {
        return false;
    }

    if ((at(p) == 'E' || at(p) == 'e') && allows(NumberStyles::AllowExponent)) {
        // Remembered because an E without digits after it is no exponent. The scan then returns to
        // it, where it may still begin a currency symbol; otherwise the text is rejected as
        // unread.
        const std::size_t mark = p++;
        bool negativeExponent = false;
        if ((next = Match(text, p, info.PositiveSign)) != npos) {
            p = next;
        } else if ((next = Match(text, p, info.NegativeSign)) != npos) {
            p = next;
            negativeExponent = true;
        }
        if (IsDigit(at(p))) {
            int exponent = 0;
            while (IsDigit(at(p))) {
                exponent = exponent * 10 + (at(p++) - '0');
                // The exponent is capped and its remaining digits skipped, so that a long one
                // cannot overflow the int. 9999 is still far outside the range of the types read
                // here.
                if (exponent > 1000) {
                    exponent = 9999;
                    while (IsDigit(at(p))) {
                        ++p;
                    }
                }
            }
            number.scale += negativeExponent ? -exponent : exponent;
        } else {
            p = mark;
        }
    }

    while (true) {
        const char c = at(p);
        if (!IsWhite(c) || !allows(NumberStyles::AllowTrailingWhite)) {
            // A trailing sign is taken only if there was neither a leading sign nor a parenthesis,
            // as kSign stands for both.
            if (allows(NumberStyles::AllowTrailingSign) && (state & kSign) == 0 &&
                ((next = Match(text, p, info.PositiveSign)) != npos ||
                 ((next = Match(text, p, info.NegativeSign)) != npos && (number.negative = true)))) {
                state |= kSign;
                p = next;
                continue;
            }
            if (c == ')' && (state & kParens) != 0) {
                // Clearing the flag makes a second ')' unreadable and lets the check after the
                // loop tell that the parenthesis was closed.
                state &= ~kParens;
            } else if ((next = Match(text, p, currencySymbol)) != npos) {
                currencySymbol = {};
                p = next;
                continue;
            } else {
                break;
            }
        }
        ++p;
    }
    // The whole text must have been used; anything left over makes it no number.
    if ((state & kParens) != 0 || p != text.size()) {
        return false;
    }
    // Zero keeps its sign only when written with a decimal point ("-0.0"), as the runtime does.
    if ((state & kNonZero) == 0) {
        // Zeros after the point have lowered the scale. Without this reset ParseIntegerCore would
        // see fewer places than digits in "0.00" and report an overflow instead of 0. A decimal
        // keeps the scale, as it holds the places.
        if (!keepPlaces) {
            number.scale = 0;
        }
        if ((state & kDecimal) == 0) {
            number.negative = false;
        }
    }
    return true;
}

// The result of the core functions, which lets ParseNumber and TryParseNumber share them without
// an exception for each bad text.
enum class ParseOutcome { Ok, Format, Overflow };

// A wrong style is an error of the caller, not of the text, so it throws even from TryParseNumber.
void ValidateStyleBits(NumberStyles style) {
    if ((static_cast<std::int32_t>(style) & ~kDefinedStyles) != 0) {
        throw engine::ArgumentError(kUndefinedStyle, "style");
    }
}

void ValidateIntegerStyle(NumberStyles style) {
    ValidateStyleBits(style);
    // Hexadecimal digits may be combined only with the other flags contained in HexNumber.
    if (HasFlag(style, NumberStyles::AllowHexSpecifier) && (style & ~NumberStyles::HexNumber) != NumberStyles::None) {
        throw engine::ArgumentError(kBadHexStyle, "style");
    }
}

void ValidateFloatStyle(NumberStyles style) {
    ValidateStyleBits(style);
    if (HasFlag(style, NumberStyles::AllowHexSpecifier)) {
        throw engine::ArgumentError(kHexFloatStyle, "style");
    }
}

// Expects a digit or a letter that IsHexLetter accepts, in either case: 'F' gives 5 + 10 = 15.
int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    return (c >= 'a' ? c - 'a' : c - 'A') + 10;
}

// Converts in 64 bits for all integer types and checks the range of T at the end. `result` is set
// only on success.
template <typename T>
ParseOutcome ParseIntegerCore(std::string_view text, NumberStyles style, const NumberFormatInfo& info, T& result) {
    using Unsigned = std::make_unsigned_t<T>;
    ValidateIntegerStyle(style);
    NumberBuffer number;
    if (!ParseNumber(text, style, info, number)) {
        return ParseOutcome::Format;
    }
    // The scale is the number of integer digits: 3 for "120", which is stored as "12". Twenty
    // places are enough for any 64-bit value, so longer numbers are refused without converting
    // them.
    int places = number.scale;
    // More places than digits is a fraction with non-zero digits: no integer, so an overflow as the runtime says.
    if (places > 20 || places < number.count) {
        return ParseOutcome::Overflow;
    }
    const bool hex = HasFlag(style, NumberStyles::AllowHexSpecifier);
    const std::uint64_t base = hex ? 16 : 10;
    const char* dig = number.digits;
    std::uint64_t magnitude = 0;
    for (; places > 0; --places) {
        // When the stored digits run out, zeros take their place, which restores trailing zeros
        // and applies an exponent: "12" with scale 4 becomes 1200.
        const std::uint64_t digit = *dig != '\0' ? static_cast<std::uint64_t>(hex ? HexValue(*dig) : *dig - '0') : 0;
        if (*dig != '\0') {
            ++dig;
        }
        // The built-ins return true when the result does not fit in 64 bits, which twenty places
        // can still cause.
        if (__builtin_mul_overflow(magnitude, base, &magnitude) ||
            __builtin_add_overflow(magnitude, digit, &magnitude)) {
            return ParseOutcome::Overflow;
        }
    }
    // Hexadecimal text gives the bits of the value, so the limit is that of the unsigned type:
    // "FF" read as an int8 is -1, while "100" overflows.
    if (hex) {
        if (magnitude > std::numeric_limits<Unsigned>::max()) {
            return ParseOutcome::Overflow;
        }
        result = static_cast<T>(static_cast<Unsigned>(magnitude));
        return ParseOutcome::Ok;
    }
    // The largest magnitude allowed for this sign: 128 for a negative int8 and 127 for a positive
    // one. For unsigned types the negative limit is 0, so "-0" passes and "-1" overflows.
    const std::uint64_t limit = number.negative
                                    ? std::uint64_t{0} - static_cast<std::uint64_t>(std::numeric_limits<T>::min())
                                    : static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    if (magnitude > limit) {
        return ParseOutcome::Overflow;
    }
    // Negating as unsigned and then narrowing also gives the smallest value of T, whose magnitude
    // T cannot hold.
    result = static_cast<T>(number.negative ? std::uint64_t{0} - magnitude : magnitude);
    return ParseOutcome::Ok;
}

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The symbols for infinity and NaN are tried only after the text has failed as a number. White
// space around them is ignored whatever the style says.
template <typename F>
ParseOutcome ParseFloatingCore(std::string_view text, NumberStyles style, const NumberFormatInfo& info, F& result) {
    ValidateFloatStyle(style);
    NumberBuffer number;
    if (!ParseNumber(text, style, info, number)) {
        const std::string_view symbol = TrimWhite(text);
        if (symbol == info.PositiveInfinitySymbol) {
            result = std::numeric_limits<F>::infinity();
        } else if (symbol == info.NegativeInfinitySymbol) {
            result = -std::numeric_limits<F>::infinity();
        } else if (symbol == info.NaNSymbol) {
            result = std::numeric_limits<F>::quiet_NaN();
        } else {
            return ParseOutcome::Format;
        }
        return ParseOutcome::Ok;
    }
    // A finite number beyond the range is an overflow and does not become infinity; only the
    // symbols above give that.
    if constexpr (std::is_same_v<F, float>) {
        return ToSingle(number, result) ? ParseOutcome::Ok : ParseOutcome::Overflow;
    } else {
        return detail::ToDouble(number, result) ? ParseOutcome::Ok : ParseOutcome::Overflow;
    }
}

ParseOutcome ParseDecimalCore(std::string_view text, NumberStyles style, const NumberFormatInfo& info,
                              engine::Decimal& result) {
    ValidateFloatStyle(style);
    NumberBuffer number;
    // The last argument keeps trailing zeros, so "12.50" gives a decimal with two places. A
    // failure is final here, as a decimal has no infinity or NaN.
    if (!ParseNumber(text, style, info, number, true)) {
        return ParseOutcome::Format;
    }
    // ToDecimal reports the range by an exception; it is turned into an outcome so that
    // TryParseNumber can return false.
    try {
        result = detail::ToDecimal(number);
    } catch (const engine::OverflowError&) {
        return ParseOutcome::Overflow;
    }
    return ParseOutcome::Ok;
}

// Selects the core function by type at compile time.
template <typename T>
ParseOutcome ParseCore(std::string_view text, NumberStyles style, const NumberFormatInfo& info, T& result) {
    if constexpr (std::is_same_v<T, engine::Decimal>) {
        return ParseDecimalCore(text, style, info, result);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ParseFloatingCore(text, style, info, result);
    } else {
        return ParseIntegerCore(text, style, info, result);
    }
}

// The text for the overflow error of T. The last branch is for Decimal, the one type instantiated
// below that is not named before it.
template <typename T>
const char* OverflowMessage() {
    if constexpr (std::is_same_v<T, std::int8_t>) {
        return "Value was either too large or too small for a signed byte.";
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        return "Value was either too large or too small for an unsigned byte.";
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return kInt32Overflow;
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        return "Value was either too large or too small for a UInt32.";
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return "Value was either too large or too small for an Int64.";
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        return "Value was either too large or too small for a UInt64.";
    } else if constexpr (std::is_same_v<T, float>) {
        return kSingleOverflow;
    } else if constexpr (std::is_same_v<T, double>) {
        return "Value was either too large or too small for a Double.";
    } else {
        return "Value was either too large or too small for a Decimal.";
    }
}

// `value` has a meaning only when `bad` is false.
struct EightDigits {
    std::uint32_t value;
    bool bad;
};

// Eight characters as one word: whether all are digits, and their value, with a few multiplications in place of
// eight steps of value * 10 + digit.
EightDigits ReadEightDigits(const char* text) {
    // Reads exactly eight bytes, which the caller must guarantee, at any alignment.
    std::uint64_t word = 0;
    std::memcpy(&word, text, sizeof word);
    // The steps below need the first character in the lowest byte.
    word = detail::LittleEndian(word);
    // A digit is 0x30 to 0x39: its high half is 3, and it is still 3 after adding 6, since 0x39
    // becomes 0x3F while 0x3A becomes 0x40. Each good byte thus combines to 0x33.
    const bool bad =
        ((word & 0xF0F0F0F0F0F0F0F0) | (((word + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) != 0x3333333333333333;
    word -= 0x3030303030303030;
    // Joins neighbouring digits into pairs. For "12345678" the bytes 0, 2, 4 and 6 now hold 12,
    // 34, 56 and 78; the masks below discard the bytes between them.
    word = word * 10 + (word >> 8);
    // The upper half of the sum collects 12 * 1000000 + 56 * 100 from the first product and 34 *
    // 10000 + 78 from the second, which is 12345678. The shift brings it down.
    word = ((word & 0x000000FF000000FF) * (100 + (1000000ull << 32)) +
            ((word >> 16) & 0x000000FF000000FF) * (1 + (10000ull << 32))) >>
           32;
    return {static_cast<std::uint32_t>(word), bad};
}

// What stores write: an optional negative sign, digits, optionally a decimal separator and digits, optionally an
// exponent of up to three digits, and nothing else. Such a text whose digits make an integer and a power of ten
// that a double holds exactly is read here, to the float the full parse gives: both take the correctly rounded double
// of the same decimal number to float. False for every other text, which the full parse must read.
bool ReadPlainSingle(std::string_view text, const NumberFormatInfo& info, float& result) {
    // Up to 19 digits cannot overflow; the mantissa must also be exact in a double.
    constexpr int kMaxDigits = 19;
    // Up to 2^53 each integer has an exact double.
    constexpr std::uint64_t kMaxExactMantissa = std::uint64_t{1} << 53;
    std::size_t p = 0;
    // Moves past the symbol only when all of it matches, so a failed attempt leaves `p` where it
    // was. An empty symbol counts as absent.
    const auto skip = [&text, &p](std::string_view symbol) {
        if (symbol.empty() || text.size() - p < symbol.size()) {
            return false;
        }
        for (std::size_t i = 0; i < symbol.size(); ++i) {
            if (text[p + i] != symbol[i]) {
                return false;
            }
        }
        p += symbol.size();
        return true;
    };
    const auto digit = [&text, &p] { return p < text.size() && IsDigit(text[p]); };

    const bool negative = skip(info.NegativeSign);
    std::uint64_t mantissa = 0;
    int digitCount = 0;
    int power = 0;
    // There is no overflow check here: a mantissa that wrapped has more than 19 digits and is
    // refused below before its value is used.
    const auto take = [&] {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[p++] - '0');
        ++digitCount;
    };
    if (!digit()) {
        return false;
    }
    while (digit()) {
        take();
    }
    const bool decimal = skip(info.NumberDecimalSeparator);
    if (decimal) {
        if (!digit()) {
            return false;
        }
        while (digit()) {
            take();
            // The digits form one integer and the places lower its power of ten: "12.5" is 125
            // with power -1.
            --power;
        }
    }
    if (p < text.size() && (text[p] == 'E' || text[p] == 'e')) {
        ++p;
        // The positive sign is tried first; without either sign the exponent is positive.
        const bool negativeExponent = !skip(info.PositiveSign) && skip(info.NegativeSign);
        int exponent = 0;
        int exponentDigits = 0;
        // A fourth digit stays unread, so the check for the end of the text below turns it away.
        while (digit() && exponentDigits < 3) {
            exponent = exponent * 10 + (text[p++] - '0');
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
        power += negativeExponent ? -exponent : exponent;
    }
    // Unread characters, such as white space or group separators, and mantissas that may not be
    // exact go to the full parse.
    if (p != text.size() || digitCount > kMaxDigits || mantissa > kMaxExactMantissa) {
        return false;
    }
    if (mantissa == 0) {
        // Zero keeps its sign only when written with a decimal point, as in the full parse.
        result = negative && decimal ? -0.0f : 0.0f;
        return true;
    }
    // Both operands are exact, so a single multiplication or division rounds just once. "1.5E3" is
    // 15 with power 2 and gives 1500; "1E30" has too large a power and is left to the full parse.
    double value = 0;
    if (power >= 0 && power <= detail::kMaxExactPower) {
        value = static_cast<double>(mantissa) * detail::kExactPowersOfTen[power];
    } else if (power < 0 && power >= -detail::kMaxExactPower) {
        value = static_cast<double>(mantissa) / detail::kExactPowersOfTen[-power];
    } else {
        return false;
    }
    // The largest value possible here, 2^53 times 10^22 or about 9.0E+37, lies within the float
    // range.
    return detail::DoubleToSingle(negative ? -value : value, result);
}

// Does nothing for Ok. The overflow message is passed in because it names the type.
void ThrowOnFailure(ParseOutcome outcome, const char* overflowMessage) {
    if (outcome == ParseOutcome::Format) {
        throw engine::FormatError(kBadNumber);
    }
    if (outcome == ParseOutcome::Overflow) {
        throw engine::OverflowError(overflowMessage);
    }
}

}  // namespace

// Throws engine::FormatError for a text that is no number of this style and engine::OverflowError
// for one that does not fit T.
template <typename T>
T ParseNumber(std::string_view text, NumberStyles style, const NumberFormatInfo& info) {
    T result{};
    ThrowOnFailure(ParseCore(text, style, info, result), OverflowMessage<T>());
    return result;
}

// `result` is set in both cases, to zero on failure, so a previous value does not survive a failed
// parse.
template <typename T>
bool TryParseNumber(std::string_view text, NumberStyles style, const NumberFormatInfo& info, T& result) {
    T value{};
    const bool ok = ParseCore(text, style, info, value) == ParseOutcome::Ok;
    result = ok ? value : T{};
    return ok;
}

// Instantiates both forms for a type. Their bodies are in this source file, so a type without a
// line here does not link from elsewhere.
#define KARVOLD_PARSE_NUMBER(T)                                                      \
    template T ParseNumber(std::string_view, NumberStyles, const NumberFormatInfo&); \
    template bool TryParseNumber(std::string_view, NumberStyles, const NumberFormatInfo&, T&);
KARVOLD_PARSE_NUMBER(std::int8_t)
KARVOLD_PARSE_NUMBER(std::uint8_t)
KARVOLD_PARSE_NUMBER(std::int32_t)
KARVOLD_PARSE_NUMBER(std::uint32_t)
KARVOLD_PARSE_NUMBER(std::int64_t)
KARVOLD_PARSE_NUMBER(std::uint64_t)
KARVOLD_PARSE_NUMBER(float)
KARVOLD_PARSE_NUMBER(double)
KARVOLD_PARSE_NUMBER(engine::Decimal)
#undef KARVOLD_PARSE_NUMBER

std::int32_t TextForm<std::int32_t>::Read(std::string_view text) {
    // What stores write, a negative sign and up to ten digits, is read directly; the full parse reads the rest and
    // gives the same value for these texts.
    const NumberFormatInfo& info = NumberFormatInfo::CurrentInfo();
    const std::string_view sign = info.NegativeSign;
    // The test for an empty sign is needed because every text starts with an empty one and would
    // be read as negative.
    const bool negative = !sign.empty() && text.starts_with(sign);
    const char* digits = text.data() + (negative ? sign.size() : 0);
    const std::size_t count = text.size() - (negative ? sign.size() : 0);
    // Ten digits are enough for any int32 and keep the sum below well within 64 bits. Longer
    // texts, such as those with more leading zeros, take the full parse.
    if (count != 0 && count <= static_cast<std::size_t>(kInt32Precision)) {
        std::uint32_t bad = 0;
        std::uint64_t value = 0;
        std::size_t scalar = count;
        if (count >= 8) {
            // The last eight digits at once, the few before them one by one.
            scalar = count - 8;
            // Starts eight characters before the end, so the read stays inside the text.
            const EightDigits last = ReadEightDigits(digits + scalar);
            bad = last.bad ? 1u : 0u;
            value = last.value;
        }
        std::uint64_t leading = 0;
        for (std::size_t i = 0; i < scalar; ++i) {
            // A character below '0' wraps to a large unsigned value, so one comparison finds wrong
            // characters on both sides. They are gathered in `bad` and tested once at the end.
            const std::uint32_t d = static_cast<unsigned char>(digits[i]) - std::uint32_t{'0'};
            bad |= d > 9 ? 1u : 0u;
            leading = leading * 10 + d;
        }
        // "2147483648" splits into 21 and 47483648 and joins again to 2147483648, which is within
        // the limit only with a negative sign.
        value = count >= 8 ? leading * 100000000 + value : leading;
        const std::uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
        if (bad == 0 && value <= limit) {
            return static_cast<std::int32_t>(negative ? 0 - static_cast<std::uint32_t>(value)
                                                      : static_cast<std::uint32_t>(value));
        }
    }
    // Also the source of the errors: a text turned away above is either read here, as with
    // surrounding white space, or throws.
    return ParseNumber<std::int32_t>(text, NumberStyles::Integer, info);
}

float TextForm<float>::Read(std::string_view text) {
    const NumberFormatInfo& info = NumberFormatInfo::CurrentInfo();
    float value = 0;
    if (ReadPlainSingle(text, info, value)) {
        return value;
    }
    // Accepts what the shortcut does not, such as group separators, the symbols for infinity and
    // NaN and larger exponents, and throws for the rest.
    return ParseNumber<float>(text, NumberStyles::Float | NumberStyles::AllowThousands, info);
}

// Read for the integer types without a shortcut; it goes straight to the full parse.
template <typename T>
T IntegerTextForm<T>::Read(std::string_view text) {
    return ParseNumber<T>(text, NumberStyles::Integer, NumberFormatInfo::CurrentInfo());
}

// Instantiates Read, the member defined in this file.
template struct IntegerTextForm<std::int8_t>;
template struct IntegerTextForm<std::uint8_t>;
template struct IntegerTextForm<std::uint32_t>;
template struct IntegerTextForm<std::int64_t>;
template struct IntegerTextForm<std::uint64_t>;

// There is no shortcut for doubles; the style is the same as for floats.
double TextForm<double>::Read(std::string_view text) {
    return ParseNumber<double>(text, NumberStyles::Float | NumberStyles::AllowThousands,
                               NumberFormatInfo::CurrentInfo());
}

// Keeps the places of the text, so what Write gives for 12.50 reads back with both of them.
engine::Decimal TextForm<engine::Decimal>::Read(std::string_view text) {
    return ParseNumber<engine::Decimal>(text, NumberStyles::Number, NumberFormatInfo::CurrentInfo());
}

bool TextForm<bool>::Read(std::string_view text) {
    // White space and NUL characters around the word are allowed.
    const auto isPadding = [](char c) { return IsWhite(c) || c == '\0'; };
    std::string_view word = text;
    while (!word.empty() && isPadding(word.front())) {
        word.remove_prefix(1);
    }
    while (!word.empty() && isPadding(word.back())) {
        word.remove_suffix(1);
    }
    // Lowers only the ASCII letters of the text, so `expected` must be given in lower case.
    const auto equalsIgnoringCase = [&word](std::string_view expected) {
        if (word.size() != expected.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
            if (c != expected[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsIgnoringCase("true")) {
        return true;
    }
    if (equalsIgnoringCase("false")) {
        return false;
    }
    // Quotes the text as it was given, padding included.
    throw engine::FormatError("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

char16_t TextForm<char16_t>::Read(std::string_view text) {
    constexpr const char* kNotOneCharacter = "String must be exactly one character long.";
    // Unsigned, so that bytes from 0x80 on compare correctly where char is signed.
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    if (text.size() == 1 && byte(0) < 0x80) {
        return static_cast<char16_t>(byte(0));
    }
    // Lead bytes start at C2, as C0 and C1 could only begin overlong forms. C3 A9 gives U+00E9.
    if (text.size() == 2 && byte(0) >= 0xC2 && byte(0) < 0xE0 && continuation(1)) {
        return static_cast<char16_t>(((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F));
    }
    if (text.size() == 3 && (byte(0) & 0xF0) == 0xE0 && continuation(1) && continuation(2)) {
        const auto c = static_cast<char32_t>(((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F));
        // Overlong forms and surrogates are no UTF-8.
        if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
            return static_cast<char16_t>(c);
        }
    }
    // Reached by an empty text, by more than one character and by bytes that are no UTF-8. A
    // four-byte character ends here too, as it would need two UTF-16 units.
    throw engine::FormatError(kNotOneCharacter);
}

}  // namespace TorvaneInt::SmartVariables
