/*
 * Converts 32-bit integers and floats to text and back under a NumberFormatInfo. Both directions
 * meet in NumberBuffer: formatting turns a value into digits, rounds them with RoundNumber and
 * lays them out by the format letter, while parsing collects digits under the NumberStyles flags
 * and then computes a value. Plain decimal and hex integers bypass the buffer when written, as do
 * ordinary stored integers when read. The formatters are templates over their output, so the same
 * code fills a std::string or, through FixedText, a caller's array. The parsing cores return a
 * ParseOutcome, which their callers turn into an exception or a bool.
 */
#include "core/values/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {
namespace {

constexpr const char* kBadFormatSpecifier = "Format specifier was invalid.";
constexpr const char* kCustomFormat = "Custom numeric format strings are not supported.";
constexpr const char* kBadNumber = "Input string was not in a correct format.";
constexpr const char* kInt32Overflow = "Value was either too large or too small for an Int32.";
constexpr const char* kSingleOverflow = "Value was either too large or too small for a Single.";
constexpr const char* kUndefinedStyle = "An undefined NumberStyles value is being used.";
constexpr const char* kBadHexStyle =
    "With the AllowHexSpecifier bit set in the enum bit field, the only other valid bits that can be combined into "
    "the enum value must be a subset of those in HexNumber.";
constexpr const char* kHexFloatStyle =
    "The number style AllowHexSpecifier is not supported on floating point data types.";

// The largest Int32 magnitude, 2147483648, has ten digits. The scratch arrays rely on this size
// too, and an unsigned 4294967295 still fits them.
constexpr int kInt32Precision = 10;
// Seven digits are the normal display width of a float; nine are enough to tell any two floats
// apart. FormatSingleTo starts with seven and widens when the format or the round trip needs it.
constexpr int kSinglePrecision = 7;
constexpr int kSingleWidePrecision = 9;
// The union of the ten single-bit flags, 1 through 512. A flag added to NumberStyles must be added
// here as well, or ValidateStyleBits rejects it.
constexpr std::int32_t kDefinedStyles = 0x3FF;

// Text written into a caller's fixed buffer, with the parts of std::string's interface the formatters use.
class FixedText {
public:
    // Borrows `data`, which must outlive this object. No terminator is written, so the caller
    // learns the length from size().
    FixedText(char* data, std::size_t capacity) : data_(data), capacity_(capacity) {}
    void push_back(char c) {
        Reserve(1);
        data_[size_++] = c;
    }
    void append(std::string_view text) {
        Reserve(text.size());
        std::memcpy(data_ + size_, text.data(), text.size());
        size_ += text.size();
    }
    void append(std::size_t count, char c) {
        Reserve(count);
        std::memset(data_ + size_, c, count);
        size_ += count;
    }
    std::size_t size() const { return size_; }

private:
    // `size_` never exceeds `capacity_`, so this subtraction cannot wrap, whereas `size_ + count`
    // could. It has to run before the write it guards: a piece that does not fit throws and leaves
    // no partial copy of itself.
    void Reserve(std::size_t count) {
        if (capacity_ - size_ < count) {
            throw std::length_error("number text does not fit its buffer");
        }
    }
    char* data_;
    std::size_t capacity_;
    std::size_t size_ = 0;
};

// A number as decimal digits: the value is 0.d1d2d3... x 10^scale. No leading zeros; zero has no digits.
struct NumberBuffer {
    // ParseNumber drops significant digits after this many, but still counts their places before
    // the decimal point in `scale`, so a long integer keeps its magnitude.
    static constexpr int kMaxDigits = 50;
    char digits[kMaxDigits + 1];  // NUL-terminated
    int count = 0;                // of digits
    // Position of the decimal point relative to the first digit: 12.5 is "125" with scale 2, and
    // 0.05 is "5" with scale -1.
    int scale = 0;
    bool negative = false;

    NumberBuffer() { digits[0] = '\0'; }
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexLetter(char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

NumberBuffer FromInt32(std::int32_t value) {
    NumberBuffer number;
    number.negative = value < 0;
    // Negating in unsigned arithmetic is defined for the minimum as well: -2147483648 gives
    // 2147483648, which an int32 cannot hold.
    std::uint32_t magnitude =
        number.negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    char reversed[kInt32Precision];
    int count = 0;
    // Zero skips the loop and ends with no digits and scale 0, the buffer's form of zero. Trailing
    // zeros are kept, so 1200 becomes "1200"; RoundNumber removes them later.
    while (magnitude != 0) {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    for (int i = 0; i < count; ++i) {
        number.digits[i] = reversed[count - 1 - i];
    }
    number.digits[count] = '\0';
    number.count = count;
    number.scale = count;
    return number;
}

// The float's exact value correctly rounded to `precision` significant digits.
NumberBuffer FromSingle(float value, int precision) {
    NumberBuffer number;
    number.negative = std::signbit(value);
    if (value == 0.0f) {
        return number;
    }
    char text[32];
    // Scientific form puts one digit before the point, so `precision - 1` decimals make
    // `precision` digits in total. For 12.5 and a precision of 7 the text is "1.250000e+01".
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision - 1).ptr;
    const char* p = text;
    if (*p == '-') {
        ++p;
    }
    int count = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') {
            number.digits[count++] = *p;
        }
    }
    number.digits[count] = '\0';
    number.count = count;
    ++p;  // 'e'
    // std::from_chars accepts a minus sign but no plus sign; without this skip it would fail and
    // leave the exponent at 0.
    if (p < end && *p == '+') {
        ++p;
    }
    int exponent = 0;
    std::from_chars(p, end, exponent);
    // The text has one digit before its point and the buffer has none, hence the extra one:
    // 1.25e+01 becomes 0.125 x 10^2.
    number.scale = exponent + 1;
    return number;
}

// False when the number is beyond the double range.
bool ToDouble(const NumberBuffer& number, double& result) {
    const int count = number.count;
    if (count == 0) {
        result = number.negative ? -0.0 : 0.0;
        return true;
    }
    // Up to 15 digits are exact in a double, and so are the powers of ten up to 1e22: one multiplication or
    // division then rounds correctly. Every text form of a float takes this way.
    constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // The power of ten once the digits are read as a whole number: 1.5 is "15" with scale 1, so
    // the exponent is -1 and the value 15 / 10.
    const int exponent = number.scale - count;
    if (count <= 15 && exponent >= -22 && exponent <= 22) {
        std::int64_t mantissa = 0;
        for (int i = 0; i < count; ++i) {
            mantissa = mantissa * 10 + (number.digits[i] - '0');
        }
        const double value = exponent >= 0 ? static_cast<double>(mantissa) * kPowers[exponent]
                                           : static_cast<double>(mantissa) / kPowers[-exponent];
        result = number.negative ? -value : value;
        return true;
    }
    // The slow path spells the number as digits and exponent, such as "15e-30", and leaves correct
    // rounding to std::from_chars. The 16 spare bytes hold the 'e' and the exponent.
    char text[NumberBuffer::kMaxDigits + 16];
    std::memcpy(text, number.digits, static_cast<std::size_t>(count));
    char* end = text + count;
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, number.scale - count).ptr;
    double value = 0;
    if (std::from_chars(text, end, value).ec == std::errc::result_out_of_range) {
        // The same error code reports both too large and too small, so the scale decides: a
        // positive one means overflow, otherwise the value is taken as zero.
        if (number.scale > 0) {
            return false;
        }
        value = 0;  // below the smallest subnormal
    }
    result = number.negative ? -value : value;
    return true;
}

// The number through double to float, as the runtime reads floats; false when it is beyond the float range.
bool ToSingle(const NumberBuffer& number, float& result) {
    double value = 0;
    if (!ToDouble(number, value)) {
        return false;
    }
    // Doubles from here on round to infinity; the ones just above the largest float round down to it.
    constexpr double kFloatOverflow = 3.4028235677973366e38;
    const double magnitude = std::fabs(value);
    if (magnitude >= kFloatOverflow) {
        return false;
    }
    // Values between the largest float and the overflow limit are clamped explicitly, so the
    // result does not depend on how a narrowing cast treats a double outside the finite float
    // range.
    result = magnitude > std::numeric_limits<float>::max() ? std::copysign(std::numeric_limits<float>::max(), value)
                                                           : static_cast<float>(value);
    return true;
}

// Cuts the digits at `pos`, rounding half away from zero; a number rounded to nothing becomes a positive zero.
void RoundNumber(NumberBuffer& number, int pos) {
    char* dig = number.digits;
    int i = 0;
    // `pos` counts from the first digit and may be zero or negative, in which case the loop does
    // nothing. With pos 0, 0.5 still rounds up to 1; with a negative pos, as for 0.004 at one
    // decimal, no digit is left.
    while (i < pos && dig[i] != '\0') {
        ++i;
    }
    if (i == pos && dig[i] >= '5') {
        // A carry runs back over nines, which are then cut off instead of being rewritten as
        // zeros: "1299" at pos 3 becomes "13" with the scale unchanged. If only nines precede the
        // cut, as in "999" at pos 2, the result is "1" with the scale raised by one.
        while (i > 0 && dig[i - 1] == '9') {
            --i;
        }
        if (i > 0) {
            ++dig[i - 1];
        } else {
            ++number.scale;
            dig[0] = '1';
            i = 1;
        }
    } else {
        // Rounding down also strips trailing zeros, even when there was nothing to cut.
        // FormatGeneral depends on this, since it prints the digits that remain: "1500000" becomes
        // "15".
        while (i > 0 && dig[i - 1] == '0') {
            --i;
        }
    }
    if (i == 0) {
        number.scale = 0;
        number.negative = false;
    }
    dig[i] = '\0';
    number.count = i;
}

// A letter with up to two digits of precision is a standard format; anything else is custom ('\0').
char ParseFormatSpecifier(std::string_view format, int& digits) {
    digits = -1;
    // An empty format means general format without a precision, which leaves `digits` at -1.
    // Callers read a negative precision as "use the default".
    if (format.empty()) {
        return 'G';
    }
    const char letter = format[0];
    if ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) {
        std::size_t i = 1;
        int n = -1;
        if (i < format.size() && IsDigit(format[i])) {
            n = format[i++] - '0';
            while (i < format.size() && IsDigit(format[i])) {
                n = n * 10 + (format[i++] - '0');
                // Stopping at two significant digits bounds the precision at 99. For "F123" the
                // loop ends at 12 with a character left over, so the format counts as custom;
                // leading zeros do not use up the limit, so "F007" means 7.
                if (n >= 10) {
                    break;
                }
            }
        }
        if (i == format.size()) {
            digits = n;
            return letter;
        }
    }
    return '\0';
}

// Once the digits run out this gives '0' and leaves `dig` on the terminator, so callers can ask
// for more places than the buffer holds.
template <class Out>
void AppendDigit(Out& out, const char*& dig) {
    out.push_back(*dig != '\0' ? *dig++ : '0');
}

template <class Out>
void FormatExponent(Out& out, const NumberFormatInfo& info, int value, char expChar, int minDigits) {
    out.push_back(expChar);
    if (value < 0) {
        out.append(info.NegativeSign);
        value = -value;
    } else {
        out.append(info.PositiveSign);
    }
    char reversed[12];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    // Pads the exponent without limiting it: 5 becomes "05" with two minimum digits and "005" with
    // three. The sign is always written, using the positive sign for zero.
    if (count < minDigits) {
        out.append(static_cast<std::size_t>(minDigits - count), '0');
    }
    while (count > 0) {
        out.push_back(reversed[--count]);
    }
}

template <class Out>
void FormatFixed(Out& out, const NumberBuffer& number, int decimals, bool grouped, std::string_view decimalSeparator,
                 std::string_view groupSeparator) {
    int digPos = number.scale;
    const char* dig = number.digits;
    if (digPos > 0) {
        // Writes one digit per place before the point, so "12" with scale 4 comes out as 1200. A
        // separator goes where the places left are a multiple of three: with scale 7 that is
        // before i = 1 and i = 4, as in 1,234,567.
        for (int i = 0; i < digPos; ++i) {
            if (grouped && i > 0 && (digPos - i) % 3 == 0) {
                out.append(groupSeparator);
            }
            AppendDigit(out, dig);
        }
        digPos = 0;
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.append(decimalSeparator);
        if (digPos < 0) {
            // A negative scale means zeros between the point and the first digit. They use up
            // `decimals`, and the minimum keeps them within the requested width: 0.05 at two
            // decimals gives one zero and then the 5.
            const int zeroes = std::min(-digPos, decimals);
            out.append(static_cast<std::size_t>(zeroes), '0');
            decimals -= zeroes;
        }
        for (; decimals > 0; --decimals) {
            AppendDigit(out, dig);
        }
    }
}

template <class Out>
void FormatScientific(Out& out, const NumberBuffer& number, int digitCount, const NumberFormatInfo& info,
                      char expChar) {
    const char* dig = number.digits;
    AppendDigit(out, dig);
    if (digitCount != 1) {
        out.append(info.NumberDecimalSeparator);
    }
    while (--digitCount > 0) {
        AppendDigit(out, dig);
    }
    // The first digit now stands before the point, so the exponent is one less than the scale.
    // Zero is handled apart, because its scale of 0 would otherwise print an exponent of -1.
    FormatExponent(out, info, number.digits[0] == '\0' ? 0 : number.scale - 1, expChar, 3);
}

template <class Out>
void FormatGeneral(Out& out, const NumberBuffer& number, int maxDigits, const NumberFormatInfo& info, char expChar) {
    int digPos = number.scale;
    // Exponent form is used when the integer part needs more digits than allowed, or when more
    // than three zeros follow the point: 0.0001 has scale -3 and stays plain, while 0.00001 has
    // scale -4 and becomes 1E-05.
    const bool scientific = digPos > maxDigits || digPos < -3;
    if (scientific) {
        digPos = 1;
    }
    const char* dig = number.digits;
    if (digPos > 0) {
        do {
            AppendDigit(out, dig);
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    // The separator appears only if something follows it. A zero has no digits and scale 0, so it
    // prints as a bare "0".
    if (*dig != '\0' || digPos < 0) {
        out.append(info.NumberDecimalSeparator);
        for (; digPos < 0; ++digPos) {
            out.push_back('0');
        }
        while (*dig != '\0') {
            out.push_back(*dig++);
        }
    }
    if (scientific) {
        FormatExponent(out, info, number.scale - 1, expChar, 2);
    }
}

// The standard formats on a number's digits; `generalDigits` is what "G" without a precision shows.
template <class Out>
void NumberToString(Out& out, NumberBuffer& number, char format, int precision, const NumberFormatInfo& info,
                    int generalDigits) {
    switch (format) {
        case 'C':
        case 'c':
            if (precision < 0) {
                precision = info.CurrencyDecimalDigits;
            }
            // Rounding comes before the sign test here and in the other cases, because RoundNumber
            // clears the sign of a number that rounds to nothing: -0.001 with two decimals prints
            // without a sign or parentheses. Adding the scale turns a count of decimals into a
            // count of digits.
            RoundNumber(number, number.scale + precision);
            if (number.negative) {
                out.push_back('(');
            }
            out.append(info.CurrencySymbol);
            FormatFixed(out, number, precision, true, info.CurrencyDecimalSeparator, info.CurrencyGroupSeparator);
            if (number.negative) {
                out.push_back(')');
            }
            return;
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            if (precision < 0) {
                precision = info.NumberDecimalDigits;
            }
            RoundNumber(number, number.scale + precision);
            if (number.negative) {
                out.append(info.NegativeSign);
            }
            const bool grouped = format == 'N' || format == 'n';
            FormatFixed(out, number, precision, grouped, info.NumberDecimalSeparator, info.NumberGroupSeparator);
            return;
        }
        case 'E':
        case 'e':
            if (precision < 0) {
                precision = 6;
            }
            // The precision counts decimals, while RoundNumber and FormatScientific count digits,
            // including the one before the point.
            ++precision;
            RoundNumber(number, precision);
            if (number.negative) {
                out.append(info.NegativeSign);
            }
            FormatScientific(out, number, precision, info, format == 'E' ? 'E' : 'e');
            return;
        case 'G':
        case 'g':
            // A precision of 0 is treated like a missing one in general format.
            if (precision < 1) {
                precision = generalDigits;
            }
            RoundNumber(number, precision);
            if (number.negative) {
                out.append(info.NegativeSign);
            }
            FormatGeneral(out, number, precision, info, format == 'G' ? 'E' : 'e');
            return;
        case 'P':
        case 'p':
            if (precision < 0) {
                precision = info.PercentDecimalDigits;
            }
            // Moving the scale by two multiplies by 100 without arithmetic on the digits, and must
            // precede the rounding so that the decimals apply to the percentage: 0.256 becomes
            // 25.6.
            number.scale += 2;
            RoundNumber(number, number.scale + precision);
            if (number.negative) {
                out.append(info.NegativeSign);
            }
            FormatFixed(out, number, precision, true, info.PercentDecimalSeparator, info.PercentGroupSeparator);
            out.push_back(' ');
            out.append(info.PercentSymbol);
            return;
        default:
            throw engine::FormatError(kBadFormatSpecifier);
    }
}

// The digits of `value` in base 10 or 16, most significant first, zero-padded to `minDigits`.
template <class Out>
void AppendDigits(Out& out, std::uint32_t value, std::uint32_t base, const char* alphabet, int minDigits) {
    char reversed[kInt32Precision];
    int count = 0;
    // Runs at least once, so zero yields "0". The scratch array is sized for base 10; base 16
    // needs at most eight digits.
    do {
        reversed[count++] = alphabet[value % base];
        value /= base;
    } while (value != 0);
    if (minDigits > count) {
        out.append(static_cast<std::size_t>(minDigits - count), '0');
    }
    while (count > 0) {
        out.push_back(reversed[--count]);
    }
}

template <class Out>
void AppendDecimal(Out& out, std::int32_t value, int minDigits, const NumberFormatInfo& info) {
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        out.append(info.NegativeSign);
        // Padding applies to the magnitude and not to the sign, so -42 with five digits becomes
        // "-00042".
        magnitude = 0u - magnitude;
    }
    AppendDigits(out, magnitude, 10, "0123456789", minDigits);
}

template <class Out>
void AppendHex(Out& out, std::uint32_t value, bool lowerCase, int minDigits) {
    AppendDigits(out, value, 16, lowerCase ? "0123456789abcdef" : "0123456789ABCDEF", minDigits);
}

template <class Out>
void FormatInt32To(Out& out, std::int32_t value, std::string_view format, const NumberFormatInfo& info) {
    int precision = -1;
    const char letter = ParseFormatSpecifier(format, precision);
    switch (letter) {
        case 'G':
        case 'g':
            // Without a positive precision, general format shows the whole integer, so it shares
            // the decimal path. With one it may have to round and use an exponent: 12345 in "G3"
            // becomes 1.23E+04.
            if (precision > 0) {
                break;
            }
            [[fallthrough]];
        case 'D':
        case 'd':
            AppendDecimal(out, value, precision, info);
            return;
        case 'X':
        case 'x':
            // The cast exposes the two's complement bits, so -1 prints as FFFFFFFF and no sign is
            // written.
            AppendHex(out, static_cast<std::uint32_t>(value), letter == 'x', precision);
            return;
        case '\0':
            throw engine::NotSupportedError(kCustomFormat);
        default:
            // The remaining letters go through the digit buffer; NumberToString throws FormatError
            // for those it does not know, such as 'R' on an integer.
            break;
    }
    NumberBuffer number = FromInt32(value);
    NumberToString(out, number, letter, precision, info, kInt32Precision);
}

template <class Out>
void FormatSingleTo(Out& out, float value, std::string_view format, const NumberFormatInfo& info) {
    int precision = -1;
    const char letter = ParseFormatSpecifier(format, precision);
    // NaN and the infinities have no digits and must be caught before FromSingle. They also come
    // before the format check, so they print their symbols even with a custom format.
    if (std::isnan(value)) {
        out.append(info.NaNSymbol);
        return;
    }
    if (std::isinf(value)) {
        out.append(value > 0 ? info.PositiveInfinitySymbol : info.NegativeInfinitySymbol);
        return;
    }
    int significant = kSinglePrecision;
    switch (letter) {
        case 'R':
        case 'r': {
            NumberBuffer number = FromSingle(value, kSinglePrecision);
            float back = 0;
            // Round trip: keep seven digits if they read back as the same float, otherwise take
            // nine. 0.1f passes with seven; 16777216 comes back as 16777220 and therefore needs
            // the wider form.
            if (!ToSingle(number, back) || back != value) {
                significant = kSingleWidePrecision;
                number = FromSingle(value, significant);
            }
            NumberToString(out, number, 'G', significant, info, significant);
            return;
        }
        case 'E':
        case 'e':
            // 'E' shows one digit more than its precision, so seven digits cover a precision up to
            // 6, while 'G' counts digits directly and is covered up to 7. Fixed formats stay at
            // seven digits and fill further places with zeros: 16777216 in "F0" prints 16777220.
            if (precision > 6) {
                significant = kSingleWidePrecision;
            }
            break;
        case 'G':
        case 'g':
            if (precision > 7) {
                significant = kSingleWidePrecision;
            }
            break;
        case '\0':
            throw engine::NotSupportedError(kCustomFormat);
        default:
            break;
    }
    NumberBuffer number = FromSingle(value, significant);
    NumberToString(out, number, letter, precision, info, significant);
}

// Returns the position after the match, or npos. Most symbols are one character.
std::size_t Match(std::string_view text, std::size_t pos, std::string_view symbol) {
    // An empty symbol never matches. ParseNumber relies on this to disable the currency symbol,
    // both when the style forbids it and once it has been used.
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
bool ParseNumber(std::string_view text, NumberStyles style, const NumberFormatInfo& info, NumberBuffer& number) {
    // What the scan has met so far. kSign covers an opening parenthesis as well as a sign, so only
    // one of them can occur; kParens stays set until the parenthesis is closed; kNonZero marks the
    // first significant digit.
    enum : int { kSign = 1, kParens = 2, kDigits = 4, kNonZero = 8, kDecimal = 16, kCurrency = 32 };
    constexpr std::size_t npos = std::string_view::npos;
    const auto allows = [style](NumberStyles flag) { return HasFlag(style, flag); };

    std::string_view decimalSeparator = info.NumberDecimalSeparator;
    std::string_view groupSeparator = info.NumberGroupSeparator;
    std::string_view currencySymbol;
    const bool parsingCurrency = allows(NumberStyles::AllowCurrencySymbol);
    if (parsingCurrency) {
        currencySymbol = info.CurrencySymbol;
        decimalSeparator = info.CurrencyDecimalSeparator;
        groupSeparator = info.CurrencyGroupSeparator;
    }

    // `number` must be freshly constructed: the scan counts up and down from its scale and sets
    // `negative` without clearing it first.
    int state = 0;
    std::size_t p = 0;
    // Reads as NUL past the end, which is neither white space nor a digit, so the loops stop there
    // without separate length checks.
    const auto at = [&text](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    std::size_t next = npos;

    // A sign stops the white space: "- 5" is no number.
    while (true) {
        const char c = at(p);
        if (!IsWhite(c) || !allows(NumberStyles::AllowLeadingWhite) ||
            ((state & kSign) != 0 && (state & kCurrency) == 0)) {
            // The assignment inside the condition is intended: it is always true and records the
            // sign as part of the match. An opening parenthesis below means negative too, and
            // falls through to the shared step forward.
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
                // Emptying the symbol allows it once in the whole text, whether before or after
                // the digits.
                currencySymbol = {};
                p = next;
                continue;
            } else {
                break;
            }
        }
        ++p;
    }

    int digitCount = 0;
    int digitEnd = 0;
    while (true) {
        const char c = at(p);
        if (IsDigit(c) || (allows(NumberStyles::AllowHexSpecifier) && IsHexLetter(c))) {
            state |= kDigits;
            // Leading zeros are not stored. Before the point they have no effect, and after it
            // each lowers the scale: "0.05" ends as "5" with scale -1.
            if (c != '0' || (state & kNonZero) != 0) {
                if (digitCount < NumberBuffer::kMaxDigits) {
                    number.digits[digitCount++] = c;
                    if (c != '0') {
                        // Remembers the end of the last non-zero digit, so trailing zeros are cut
                        // afterwards while their places stay in the scale: "1200" becomes "12"
                        // with scale 4.
                        digitEnd = digitCount;
                    }
                }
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
            // Group sizes are not checked. A separator is skipped anywhere after the first digit
            // and before the decimal point, so "1,2,3" reads as 123.
            p = next;
            continue;
        } else {
            break;
        }
        ++p;
    }
    number.digits[digitEnd] = '\0';
    number.count = digitEnd;
    if ((state & kDigits) == 0) {
        return false;
    }

    if ((at(p) == 'E' || at(p) == 'e') && allows(NumberStyles::AllowExponent)) {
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
                // Capping the exponent keeps the int from overflowing on long digit runs; the rest
                // of the run is still consumed so that the text can match to its end.
                if (exponent > 1000) {
                    exponent = 9999;
                    while (IsDigit(at(p))) {
                        ++p;
                    }
                }
            }
            number.scale += negativeExponent ? -exponent : exponent;
        } else {
            // An 'e' without exponent digits is handed back, so the trailing loop can still try it
            // as the start of a currency symbol.
            p = mark;
        }
    }

    while (true) {
        const char c = at(p);
        if (!IsWhite(c) || !allows(NumberStyles::AllowTrailingWhite)) {
            // A trailing sign counts only if neither a sign nor a parenthesis came first, so "5-"
            // is negative but "-5-" is left with unread text and fails.
            if (allows(NumberStyles::AllowTrailingSign) && (state & kSign) == 0 &&
                ((next = Match(text, p, info.PositiveSign)) != npos ||
                 ((next = Match(text, p, info.NegativeSign)) != npos && (number.negative = true)))) {
                state |= kSign;
                p = next;
                continue;
            }
            if (c == ')' && (state & kParens) != 0) {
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
    // An unclosed parenthesis or any unread character rejects the whole text; a valid number at
    // its start is not enough.
    if ((state & kParens) != 0 || p != text.size()) {
        return false;
    }
    // Zero keeps its sign only when written with a decimal point ("-0.0"), as the runtime does.
    if ((state & kNonZero) == 0) {
        number.scale = 0;
        if ((state & kDecimal) == 0) {
            number.negative = false;
        }
    }
    return true;
}

enum class ParseOutcome { Ok, Format, Overflow };

// These checks throw rather than report an outcome, so the TryParse functions also raise
// ArgumentError for a bad style.
void ValidateStyleBits(NumberStyles style) {
    if ((static_cast<std::int32_t>(style) & ~kDefinedStyles) != 0) {
        throw engine::ArgumentError(kUndefinedStyle, "style");
    }
}

void ValidateIntegerStyle(NumberStyles style) {
    ValidateStyleBits(style);
    // Hex may be combined with white space flags alone. This also keeps signs, decimal points and
    // exponents out of hex texts, where 'E' has to be a digit.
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

// Expects a hex digit. Lower-case letters come after upper-case ones in the character set, so one
// comparison separates the two: 'B' gives 11 and 'f' gives 15.
int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    return (c >= 'a' ? c - 'a' : c - 'A') + 10;
}

ParseOutcome ParseInt32Core(std::string_view text, NumberStyles style, const NumberFormatInfo& info,
                            std::int32_t& result) {
    ValidateIntegerStyle(style);
    NumberBuffer number;
    if (!ParseNumber(text, style, info, number)) {
        return ParseOutcome::Format;
    }
    int places = number.scale;
    // More places than digits is a fraction with non-zero digits: no integer, so an overflow as the runtime says.
    if (places > kInt32Precision || places < number.count) {
        // Fewer places than stored digits means a fraction: "1.5" has one place and two digits.
        // "1.0" passes because its trailing zero was never counted, and "1.5e1" passes as 15.
        return ParseOutcome::Overflow;
    }
    const bool hex = HasFlag(style, NumberStyles::AllowHexSpecifier);
    const char* dig = number.digits;
    std::int64_t magnitude = 0;
    // Places beyond the stored digits count as zeros, so "12" with scale 4 gives 1200. Ten places
    // stay below 2^40 even in base 16, so the 64-bit magnitude cannot overflow.
    for (; places > 0; --places) {
        magnitude = magnitude * (hex ? 16 : 10) + (*dig != '\0' ? (hex ? HexValue(*dig++) : *dig++ - '0') : 0);
    }
    if (hex) {
        // Hex text describes the 32 bits rather than a signed value, so it may go up to FFFFFFFF,
        // which becomes -1.
        if (magnitude > std::numeric_limits<std::uint32_t>::max()) {
            return ParseOutcome::Overflow;
        }
        result = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        return ParseOutcome::Ok;
    }
    // The sign is applied in 64 bits, so -2147483648 is accepted while 2147483648 is an overflow.
    const std::int64_t value = number.negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return ParseOutcome::Overflow;
    }
    result = static_cast<std::int32_t>(value);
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

ParseOutcome ParseSingleCore(std::string_view text, NumberStyles style, const NumberFormatInfo& info, float& result) {
    ValidateFloatStyle(style);
    NumberBuffer number;
    if (!ParseNumber(text, style, info, number)) {
        // The symbols are tried only after the number scan fails. White space around them is
        // ignored whatever the style says, and their spelling must match exactly, including case.
        const std::string_view symbol = TrimWhite(text);
        if (symbol == info.PositiveInfinitySymbol) {
            result = std::numeric_limits<float>::infinity();
        } else if (symbol == info.NegativeInfinitySymbol) {
            result = -std::numeric_limits<float>::infinity();
        } else if (symbol == info.NaNSymbol) {
            result = std::numeric_limits<float>::quiet_NaN();
        } else {
            return ParseOutcome::Format;
        }
        return ParseOutcome::Ok;
    }
    return ToSingle(number, result) ? ParseOutcome::Ok : ParseOutcome::Overflow;
}

// Ok passes through silently. The overflow text is a parameter because it names the target type.
void ThrowOnFailure(ParseOutcome outcome, const char* overflowMessage) {
    if (outcome == ParseOutcome::Format) {
        throw engine::FormatError(kBadNumber);
    }
    if (outcome == ParseOutcome::Overflow) {
        throw engine::OverflowError(overflowMessage);
    }
}

}  // namespace

std::string FormatInt32(std::int32_t value, std::string_view format, const NumberFormatInfo& info) {
    std::string text;
    FormatInt32To(text, value, format, info);
    return text;
}

std::string FormatSingle(float value, std::string_view format, const NumberFormatInfo& info) {
    std::string text;
    FormatSingleTo(text, value, format, info);
    return text;
}

std::int32_t ParseInt32(std::string_view text, NumberStyles style, const NumberFormatInfo& info) {
    std::int32_t result = 0;
    ThrowOnFailure(ParseInt32Core(text, style, info, result), kInt32Overflow);
    return result;
}

float ParseSingle(std::string_view text, NumberStyles style, const NumberFormatInfo& info) {
    float result = 0;
    ThrowOnFailure(ParseSingleCore(text, style, info, result), kSingleOverflow);
    return result;
}

// On failure `result` is set to 0 instead of keeping its earlier content.
bool TryParseInt32(std::string_view text, NumberStyles style, const NumberFormatInfo& info, std::int32_t& result) {
    std::int32_t value = 0;
    const bool ok = ParseInt32Core(text, style, info, value) == ParseOutcome::Ok;
    result = ok ? value : 0;
    return ok;
}

bool TryParseSingle(std::string_view text, NumberStyles style, const NumberFormatInfo& info, float& result) {
    float value = 0;
    const bool ok = ParseSingleCore(text, style, info, value) == ParseOutcome::Ok;
    result = ok ? value : 0;
    return ok;
}

// Plain decimal text that ignores the current format settings and uses no exponent, whatever the
// magnitude.
std::string SingleDecimalText(float value) {
    NumberBuffer number = FromSingle(value, kSinglePrecision);
    // FromSingle has already limited the digits; this call strips trailing zeros, so that 1.5 does
    // not come out as 1.500000, and clears the sign of a negative zero.
    RoundNumber(number, kSinglePrecision);
    std::string text;
    if (number.negative) {
        text.push_back('-');
    }
    // Digits beyond the scale are the decimals needed: 0.05 has one digit and scale -1, so two.
    // For 1500, "15" with scale 4, the difference is negative and becomes none.
    FormatFixed(text, number, std::max(0, number.count - number.scale), false, ".", {});
    return text;
}

// `out` must have room for kCapacity bytes. The text is not terminated; the return value is its
// length. Read uses the current format settings too, so the negative sign must be the same at both
// times.
std::size_t TextForm<std::int32_t>::Write(std::int32_t value, char* out) {
    FixedText text(out, kCapacity);
    AppendDecimal(text, value, 1, NumberFormatInfo::CurrentInfo());
    return text.size();
}

std::int32_t TextForm<std::int32_t>::Read(std::string_view text) {
    // What stores write, a negative sign and up to ten digits, is read directly; the full parse reads the rest and
    // gives the same value for these texts.
    const NumberFormatInfo& info = NumberFormatInfo::CurrentInfo();
    const bool negative = text.starts_with(info.NegativeSign);
    const std::string_view digits = negative ? text.substr(info.NegativeSign.size()) : text;
    // Ten digits cannot overflow the 64-bit sum. Values outside the Int32 range, such as
    // 9999999999, fall through to ParseInt32, which throws the overflow error.
    if (!digits.empty() && digits.size() <= static_cast<std::size_t>(kInt32Precision) &&
        std::all_of(digits.begin(), digits.end(), IsDigit)) {
        std::int64_t value = 0;
        for (const char digit : digits) {
            value = value * 10 + (digit - '0');
        }
        value = negative ? -value : value;
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(value);
        }
    }
    return ParseInt32(text, NumberStyles::Integer, info);
}

std::size_t TextForm<float>::Write(float value, char* out) {
    FixedText text(out, kCapacity);
    // The empty format selects 'G' with seven significant digits, so large and small values are
    // written with an exponent.
    FormatSingleTo(text, value, {}, NumberFormatInfo::CurrentInfo());
    return text.size();
}

float TextForm<float>::Read(std::string_view text) {
    // Float admits the exponent that Write can produce. Group separators are accepted in addition,
    // although Write puts none in.
    return ParseSingle(text, NumberStyles::Float | NumberStyles::AllowThousands, NumberFormatInfo::CurrentInfo());
}

}  // namespace TorvaneInt::SmartVariables
