/*
 * Turns integers, floats, doubles and decimals into text. ParseFormatSpecifier splits the format
 * into a letter and a precision, a per-type function breaks the value into a NumberBuffer, and
 * NumberToString rounds those digits and lays them out with the culture's symbols; formats that
 * are not a letter with a short precision go to detail::FormatCustom. The writers are templates on
 * their output, so the same code fills a std::string for FormatNumber and a caller's fixed buffer
 * for the text forms. Some text forms take shorter paths, and those for int32 and float must keep
 * giving what the general path gives.
 */
#include "core/values/NumberText.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "core/values/CustomNumberFormat.h"
#include "core/values/NumberBuffer.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {
namespace {

using detail::FromDecimal;
using detail::FromDouble;
using detail::FromInteger;
using detail::FromSingle;
using detail::IsDigit;
using detail::kDoublePrecision;
using detail::kDoubleWidePrecision;
using detail::kInt32Precision;
using detail::kSinglePrecision;
using detail::kSingleWidePrecision;
using detail::NumberBuffer;
using detail::RoundNumber;
using detail::ToSingle;

constexpr const char* kBadFormatSpecifier = "Format specifier was invalid.";

// Text written into a caller's fixed buffer, with the parts of std::string's interface the formatters use.
class FixedText {
public:
    // Borrows the caller's memory and writes no terminator, so the text is the first size()
    // characters of the buffer and nothing more.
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
    void Reserve(std::size_t count) {
        // size_ never exceeds capacity_, so this subtraction cannot wrap, whereas size_ + count
        // could for a huge count. The check comes before any write, so a failed append leaves the
        // earlier text as it was.
        if (capacity_ - size_ < count) {
            throw std::length_error("number text does not fit its buffer");
        }
    }
    char* data_;
    std::size_t capacity_;
    std::size_t size_ = 0;
};

// A letter with up to two digits of precision is a standard format; anything else is custom ('\0').
char ParseFormatSpecifier(std::string_view format, int& digits) {
    // -1 means that no precision was given, which callers tell apart from an explicit 0. It also
    // stays -1 for custom formats.
    digits = -1;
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
                // Stops once the number has two significant digits, so n stays below 100 and
                // cannot overflow. Leading zeros do not count: "F005" is F with precision 5.
                if (n >= 10) {
                    break;
                }
            }
        }
        // Only a format used up completely is standard. "F2" gives 'F' and 2, while "F100" stops
        // after "10" with a character left over and so becomes a custom format, as "0.00" does for
        // not starting with a letter.
        if (i == format.size()) {
            digits = n;
            return letter;
        }
    }
    return '\0';
}

// Past the last digit this writes zeros and leaves the pointer on the terminator, so callers may
// ask for more places than the number has digits.
template <class Out>
void AppendDigit(Out& out, const char*& dig) {
    out.push_back(*dig != '\0' ? *dig++ : '0');
}

// Writes the exponent with a sign in either direction and pads it with zeros to minDigits: 4 is
// "E+004" with three digits and "E+04" with two.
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
    // Runs at least once, so that a zero exponent still gives a digit.
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (count < minDigits) {
        out.append(static_cast<std::size_t>(minDigits - count), '0');
    }
    while (count > 0) {
        out.push_back(reversed[--count]);
    }
}

// Writes the number without an exponent and with exactly `decimals` places. It does not round or
// write a sign; callers have already cut the digits to the wanted places with RoundNumber, or ask
// for as many places as there are digits.
template <class Out>
void FormatFixed(Out& out, const NumberBuffer& number, int decimals, bool grouped, std::string_view decimalSeparator,
                 std::string_view groupSeparator) {
    int digPos = number.scale;
    const char* dig = number.digits;
    if (digPos > 0) {
        for (int i = 0; i < digPos; ++i) {
            // digPos - i is the number of integer digits still to come. For 1234567 with scale 7 a
            // separator goes before i = 1 and i = 4, giving 1,234,567.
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
        // A negative scale stands for zeros between the point and the first digit. 0.0012 is "12"
        // with scale -2, so with four places two zeros are written and two places are left for the
        // digits. The minimum keeps a very small number from writing more places than were asked
        // for.
        if (digPos < 0) {
            const int zeroes = std::min(-digPos, decimals);
            out.append(static_cast<std::size_t>(zeroes), '0');
            decimals -= zeroes;
        }
        for (; decimals > 0; --decimals) {
            AppendDigit(out, dig);
        }
    }
}

// digitCount is the number of significant digits, including the one before the point. With a count
// of 1 there are no places, and so no separator.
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
    // The buffer's value is 0.d1d2... x 10^scale, and one digit now stands before the point, so
    // the exponent is scale - 1. Zero has no digits and scale 0, which would show as -1, hence its
    // own case.
    FormatExponent(out, info, number.digits[0] == '\0' ? 0 : number.scale - 1, expChar, 3);
}

// Writes just the digits that the buffer holds, without padding places, so trailing zeros appear
// only if the caller left them in.
template <class Out>
void FormatGeneral(Out& out, const NumberBuffer& number, int maxDigits, const NumberFormatInfo& info, char expChar,
                   bool suppressScientific = false) {
    int digPos = number.scale;
    // 0.0001 has scale -3 and is still written out, while 0.00001 has scale -4 and becomes 1E-05.
    // On the large side, an integral part longer than maxDigits switches to the exponent.
    const bool scientific = !suppressScientific && (digPos > maxDigits || digPos < -3);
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
    // The second test is for a decimal zero that has places: 0.00 has no digits and scale -2, and
    // still shows both zeros.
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
            // The cut position counts from the first digit: 1234.567 has scale 4, so two places
            // cut at 6 and leave 123457. Here and in the other cases the sign is tested only after
            // rounding, because RoundNumber clears it when nothing is left; -0.001 with two places
            // shows no sign.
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
            // The precision of E counts the places after the point, while RoundNumber and
            // FormatScientific count every significant digit.
            ++precision;
            RoundNumber(number, precision);
            if (number.negative) {
                out.append(info.NegativeSign);
            }
            FormatScientific(out, number, precision, info, format == 'E' ? 'E' : 'e');
            return;
        case 'G':
        case 'g':
            // An explicit precision of 0 is treated like none at all.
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
            // Multiplies by 100 by moving the point, so 0.256 with two places gives 25.60 %. This
            // must come before the rounding, which then cuts at the places of the percentage and
            // sets the scale of a zero back to 0.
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
            // Letters without a case end up here, such as R for an integer or D and X for a float.
            throw engine::FormatError(kBadFormatSpecifier);
    }
}

// Custom formats write to a text of their own; the fixed buffers of the text forms never take one.
template <class Out>
void AppendCustom(Out& out, NumberBuffer& number, std::string_view format, const NumberFormatInfo& info) {
    if constexpr (std::is_same_v<Out, std::string>) {
        detail::FormatCustom(out, number, format, info);
    } else {
        std::string text;
        detail::FormatCustom(text, number, format, info);
        out.append(text);
    }
}

// The digits of `value` in base 10 or 16, most significant first, zero-padded to `minDigits`.
template <class Out>
void AppendDigits(Out& out, std::uint64_t value, std::uint32_t base, const char* alphabet, int minDigits) {
    // Twenty characters hold the largest 64-bit value in base 10, and base 16 needs only sixteen.
    // A minDigits of -1, for no precision, adds no padding.
    char reversed[20];
    int count = 0;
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

template <typename T>
constexpr int IntegerPrecision() {
    // The digits that the longest value of the type needs: 10 for 32 bits, 19 for signed and 20
    // for unsigned 64 bits. The 8-bit types share the 10.
    return sizeof(T) < 8 ? kInt32Precision : std::is_signed_v<T> ? 19 : 20;
}

template <class Out, typename T>
void FormatIntegerTo(Out& out, T value, std::string_view format, const NumberFormatInfo& info) {
    using Unsigned = std::make_unsigned_t<T>;
    const bool negative = value < 0;
    // Negated unsigned, so that the smallest value keeps its magnitude.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    int precision = -1;
    const char letter = ParseFormatSpecifier(format, precision);
    switch (letter) {
        case 'G':
        case 'g':
            // With a precision G rounds and may turn scientific, so "G3" shows 12345 as 1.23E+04.
            // Without one, or with 0, it is the plain digits of D.
            if (precision > 0) {
                break;
            }
            [[fallthrough]];
        case 'D':
        case 'd':
            if (negative) {
                out.append(info.NegativeSign);
            }
            // For D the precision is the least number of digits, the sign not counted: -42 with D5
            // is -00042.
            AppendDigits(out, magnitude, 10, "0123456789", precision);
            return;
        case 'X':
        case 'x':
            // The cast to the type's own unsigned width keeps a negative value from being extended
            // to 64 bits: an int8 of -1 is FF, not sixteen Fs.
            AppendDigits(out, static_cast<Unsigned>(value), 16, letter == 'x' ? "0123456789abcdef" : "0123456789ABCDEF",
                         precision);
            return;
        case '\0': {
            NumberBuffer number = FromInteger(magnitude, negative);
            AppendCustom(out, number, format, info);
            return;
        }
        default:
            break;
    }
    NumberBuffer number = FromInteger(magnitude, negative);
    NumberToString(out, number, letter, precision, info, IntegerPrecision<T>());
}

// The digits of floats and doubles: the default precision, the wide one, and the precisions of E and G above which
// the wide one is taken.
template <typename F>
struct FloatDigits;
template <>
struct FloatDigits<float> {
    static constexpr int kDefault = kSinglePrecision;
    static constexpr int kWide = kSingleWidePrecision;
    // One less than the limit of G, because E does not count the digit before the point: E6 shows
    // seven digits, which the default precision still supplies.
    static constexpr int kWideAboveE = 6;
    static constexpr int kWideAboveG = 7;
    static NumberBuffer From(float value, int precision) { return FromSingle(value, precision); }
    static bool Back(const NumberBuffer& number, float& value) { return ToSingle(number, value); }
};
template <>
struct FloatDigits<double> {
    static constexpr int kDefault = kDoublePrecision;
    static constexpr int kWide = kDoubleWidePrecision;
    static constexpr int kWideAboveE = 14;
    static constexpr int kWideAboveG = 15;
    static NumberBuffer From(double value, int precision) { return FromDouble(value, precision); }
    static bool Back(const NumberBuffer& number, double& value) { return detail::ToDouble(number, value); }
};

template <class Out, typename F>
void FormatFloatingTo(Out& out, F value, std::string_view format, const NumberFormatInfo& info) {
    using Digits = FloatDigits<F>;
    int precision = -1;
    const char letter = ParseFormatSpecifier(format, precision);
    // NaN and the infinities show the culture's symbol whatever the format says, even one that
    // would fail for a finite value.
    if (std::isnan(value)) {
        out.append(info.NaNSymbol);
        return;
    }
    if (std::isinf(value)) {
        out.append(value > 0 ? info.PositiveInfinitySymbol : info.NegativeInfinitySymbol);
        return;
    }
    int significant = Digits::kDefault;
    switch (letter) {
        case 'R':
        case 'r': {
            // Tries the default digits first and takes the wide ones only if the text would not
            // read back as the same value. The float nearest 1/3 reads back differently from
            // 0.3333333, so it shows 0.333333343. The largest double rounds up beyond the range at
            // 15 digits, so Back returns false and it also gets the wide ones. Any precision
            // written after R is ignored.
            NumberBuffer number = Digits::From(value, Digits::kDefault);
            F back = 0;
            if (!Digits::Back(number, back) || back != value) {
                significant = Digits::kWide;
                number = Digits::From(value, significant);
            }
            NumberToString(out, number, 'G', significant, info, significant);
            return;
        }
        case 'E':
        case 'e':
            if (precision > Digits::kWideAboveE) {
                significant = Digits::kWide;
            }
            break;
        case 'G':
        case 'g':
            if (precision > Digits::kWideAboveG) {
                significant = Digits::kWide;
            }
            break;
        case '\0': {
            NumberBuffer number = Digits::From(value, significant);
            AppendCustom(out, number, format, info);
            return;
        }
        default:
            break;
    }
    // C, F, N and P keep the default digits however many places they ask for, and the layout fills
    // the rest with zeros: the float 16777216 with F0 shows 16777220.
    NumberBuffer number = Digits::From(value, significant);
    NumberToString(out, number, letter, precision, info, significant);
}

template <class Out>
void FormatDecimalTo(Out& out, const engine::Decimal& value, std::string_view format, const NumberFormatInfo& info) {
    int precision = -1;
    const char letter = ParseFormatSpecifier(format, precision);
    NumberBuffer number = FromDecimal(value);
    switch (letter) {
        case 'G':
        case 'g':
            if (precision > 0) {
                break;
            }
            // Every digit, trailing zeros included, never in scientific notation; a negative zero shows no sign.
            if (number.negative && number.count != 0) {
                out.append(info.NegativeSign);
            }
            // The buffer holds every digit of the mantissa and no RoundNumber call trims it, so
            // 12.50 keeps its last zero.
            FormatGeneral(out, number, number.count, info, 'E', true);
            return;
        case 'C':
        case 'c':
        case 'E':
        case 'e':
        case 'F':
        case 'f':
        case 'N':
        case 'n':
        case 'P':
        case 'p':
            break;
        case '\0':
            AppendCustom(out, number, format, info);
            return;
        default:
            // Decimals have no D, X or R format; those letters fail like unknown ones.
            throw engine::FormatError(kBadFormatSpecifier);
    }
    NumberToString(out, number, letter, precision, info, 29);
}

// The default format of a non-zero float from its seven digits: the layout of RoundNumber and FormatGeneral with
// the default precision, written straight to `out`. At most 1 + 7 + 1 + 3 + 4 characters plus the symbols.
std::size_t WriteGeneral(const NumberBuffer& number, const NumberFormatInfo& info, char* out) {
    // The writes below are not checked one by one as FixedText's are, so the buffer must have room
    // for the symbols in full. The negative sign counts twice, for the number and for its
    // exponent.
    assert(2 * info.NegativeSign.size() + info.PositiveSign.size() + info.NumberDecimalSeparator.size() + 15 <=
           TextForm<float>::kCapacity);
    char* p = out;
    const auto put = [&p](std::string_view symbol) {
        for (const char c : symbol) {
            *p++ = c;
        }
    };
    const char* dig = number.digits;
    int count = number.count;
    // FromSingleQuickly always gives seven digits, so 1.5 arrives as 1500000. Dropping the zeros
    // is RoundNumber's part of the work; the first digit is never zero, so at least one remains.
    while (count > 0 && dig[count - 1] == '0') {
        --count;
    }
    if (number.negative) {
        put(info.NegativeSign);
    }
    // The limits must stay those of FormatGeneral with seven digits, or a float's text would
    // depend on which path wrote it.
    const bool scientific = number.scale > kSinglePrecision || number.scale < -3;
    const int integerDigits = scientific ? 1 : number.scale;
    int next = 0;
    int leadingZeros = 0;
    if (integerDigits > 0) {
        // Integer places beyond the remaining digits are zeros: 100 is the digit 1 with scale 3.
        // `next` then lies past `count`, so no separator follows.
        for (; next < integerDigits; ++next) {
            *p++ = next < count ? dig[next] : '0';
        }
    } else {
        *p++ = '0';
        // 0.00015 is "15" with scale -3, which puts three zeros between the separator and the
        // digits.
        leadingZeros = -integerDigits;
    }
    if (next < count || leadingZeros > 0) {
        put(info.NumberDecimalSeparator);
        for (int i = 0; i < leadingZeros; ++i) {
            *p++ = '0';
        }
        for (; next < count; ++next) {
            *p++ = dig[next];
        }
    }
    if (scientific) {
        int exponent = number.scale - 1;
        *p++ = 'E';
        put(exponent < 0 ? info.NegativeSign : info.PositiveSign);
        exponent = exponent < 0 ? -exponent : exponent;
        // Two digits at least, as FormatExponent writes them for G, so an exponent of 7 is 07.
        if (exponent >= 100) {
            *p++ = static_cast<char>('0' + exponent / 100);
        }
        *p++ = static_cast<char>('0' + exponent / 10 % 10);
        *p++ = static_cast<char>('0' + exponent % 10);
    }
    return static_cast<std::size_t>(p - out);
}

}  // namespace

// The template is defined in this source file, so callers elsewhere can link only to the types
// instantiated below; a new number type needs a line of its own there.
template <typename T>
std::string FormatNumber(T value, std::string_view format, const NumberFormatInfo& info) {
    std::string text;
    if constexpr (std::is_same_v<T, engine::Decimal>) {
        FormatDecimalTo(text, value, format, info);
    } else if constexpr (std::is_floating_point_v<T>) {
        FormatFloatingTo(text, value, format, info);
    } else {
        FormatIntegerTo(text, value, format, info);
    }
    return text;
}

template std::string FormatNumber(std::int8_t, std::string_view, const NumberFormatInfo&);
template std::string FormatNumber(std::uint8_t, std::string_view, const NumberFormatInfo&);
template std::string FormatNumber(std::int32_t, std::string_view, const NumberFormatInfo&);
template std::string FormatNumber(std::uint32_t, std::string_view, const NumberFormatInfo&);
template std::string FormatNumber(std::int64_t, std::string_view, const NumberFormatInfo&);
template std::string FormatNumber(std::uint64_t, std::string_view, const NumberFormatInfo&);
template std::string FormatNumber(float, std::string_view, const NumberFormatInfo&);
template std::string FormatNumber(double, std::string_view, const NumberFormatInfo&);
template std::string FormatNumber(engine::Decimal, std::string_view, const NumberFormatInfo&);

// A text that does not depend on the culture, with a point for the separator, no grouping and
// never an exponent: 1e10 is written out as 10000000000.
std::string SingleDecimalText(float value) {
    NumberBuffer number = FromSingle(value, kSinglePrecision);
    // The digits are already cut to seven, so this only drops the trailing zeros. count - scale is
    // then the number of places needed: 1.5 is "15" with scale 1 and gets one place.
    RoundNumber(number, kSinglePrecision);
    std::string text;
    if (number.negative) {
        text.push_back('-');
    }
    FormatFixed(text, number, std::max(0, number.count - number.scale), false, ".", {});
    return text;
}

// Like SingleDecimalText with 15 digits, so the double sum of 0.1 and 0.2 shows as 0.3.
std::string DoubleDecimalText(double value) {
    NumberBuffer number = FromDouble(value, kDoublePrecision);
    RoundNumber(number, kDoublePrecision);
    std::string text;
    if (number.negative) {
        text.push_back('-');
    }
    FormatFixed(text, number, std::max(0, number.count - number.scale), false, ".", {});
    return text;
}

std::size_t TextForm<std::int32_t>::Write(std::int32_t value, char* out) {
    // AppendDecimal's text, written straight to `out`.
    const std::string_view negativeSign = NumberFormatInfo::CurrentInfo().NegativeSign;
    char* p = out;
    auto magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        assert(negativeSign.size() + kInt32Precision <= kCapacity);
        std::memcpy(p, negativeSign.data(), negativeSign.size());
        p += negativeSign.size();
        // Negated as unsigned, so that the smallest value gives 2147483648 instead of overflowing.
        magnitude = 0u - magnitude;
    }
    return static_cast<std::size_t>(std::to_chars(p, out + kCapacity, magnitude).ptr - out);
}

std::size_t TextForm<float>::Write(float value, char* out) {
    FixedText text(out, kCapacity);
    const NumberFormatInfo& info = NumberFormatInfo::CurrentInfo();
    NumberBuffer number;
    // FromSingleQuickly takes only finite non-zero values. When it declines one, `number` is
    // unspecified, so the general path below starts again from the value itself.
    if (std::isfinite(value) && value != 0 && detail::FromSingleQuickly(value, number)) {
        // WriteGeneral fills `out` directly and returns its own length; `text` is still empty at
        // this point.
        return WriteGeneral(number, info, out);
    }
    FormatFloatingTo(text, value, {}, info);
    return text.size();
}

// The empty format is read as G without a precision, which writes the plain decimal digits with
// the culture's negative sign.
template <typename T>
std::size_t IntegerTextForm<T>::Write(T value, char* out) {
    FixedText text(out, kCapacity);
    FormatIntegerTo(text, value, {}, NumberFormatInfo::CurrentInfo());
    return text.size();
}

template struct IntegerTextForm<std::int8_t>;
template struct IntegerTextForm<std::uint8_t>;
template struct IntegerTextForm<std::uint32_t>;
template struct IntegerTextForm<std::int64_t>;
template struct IntegerTextForm<std::uint64_t>;

// Unlike FormatNumber with an empty format, which shows 15 digits, this keeps every digit needed
// to read the value back: the sum of 0.1 and 0.2 is 0.30000000000000004. A negative zero keeps its
// sign here.
std::size_t TextForm<double>::Write(double value, char* out) {
    FixedText text(out, kCapacity);
    const NumberFormatInfo& info = NumberFormatInfo::CurrentInfo();
    // std::to_chars would spell these as inf and nan instead of using the culture's symbols.
    if (!std::isfinite(value)) {
        FormatFloatingTo(text, value, {}, info);
        return text.size();
    }
    // The shortest digits that read back as the same double, in the culture's symbols.
    char digits[kCapacity];
    // Without a format argument std::to_chars picks the shorter of the plain and the exponent
    // notation, so 100000 comes out as 1e+05 and is shown as 1E+05.
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (const char* at = digits; at != end; ++at) {
        switch (*at) {
            case '-':
                text.append(info.NegativeSign);
                break;
            case '+':
                text.append(info.PositiveSign);
                break;
            case '.':
                text.append(info.NumberDecimalSeparator);
                break;
            case 'e':
                text.push_back('E');
                break;
            default:
                text.push_back(*at);
                break;
        }
    }
    return text.size();
}

std::size_t TextForm<engine::Decimal>::Write(const engine::Decimal& value, char* out) {
    FixedText text(out, kCapacity);
    FormatDecimalTo(text, value, {}, NumberFormatInfo::CurrentInfo());
    return text.size();
}

// The words are the same in every culture, and no terminator is written; the buffer needs five
// characters for the longer one.
std::size_t TextForm<bool>::Write(bool value, char* out) {
    const std::string_view text = value ? "True" : "False";
    std::memcpy(out, text.data(), text.size());
    return text.size();
}

// Writes one UTF-16 unit as one to three bytes of UTF-8. A surrogate is only half of a character
// and has no UTF-8 form of its own, so it becomes U+FFFD. A single unit never exceeds 0xFFFF, so
// no four-byte case is needed.
std::size_t TextForm<char16_t>::Write(char16_t value, char* out) {
    const char32_t c = value >= 0xD800 && value <= 0xDFFF ? 0xFFFD : value;
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    // Five bits go into the first byte and six into the second: U+00E9 becomes C3 A9.
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    // Four, six and six bits: U+20AC becomes E2 82 AC.
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
}

}  // namespace TorvaneInt::SmartVariables
