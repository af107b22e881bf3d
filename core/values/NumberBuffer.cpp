#include "core/values/NumberBuffer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace TorvaneInt::SmartVariables::detail {

NumberBuffer FromInteger(std::uint64_t magnitude, bool negative) {
    NumberBuffer number;
    number.negative = negative;
    char reversed[20];
    int count = 0;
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

NumberBuffer FromDecimal(const engine::Decimal& value) {
    std::uint32_t words[3] = {value.Word(0), value.Word(1), value.Word(2)};
    char reversed[30];
    int count = 0;
    while ((words[0] | words[1] | words[2]) != 0) {
        std::uint64_t remainder = 0;
        for (int i = 2; i >= 0; --i) {
            const std::uint64_t v = (remainder << 32) | words[i];
            words[i] = static_cast<std::uint32_t>(v / 10);
            remainder = v % 10;
        }
        reversed[count++] = static_cast<char>('0' + remainder);
    }
    NumberBuffer number;
    number.negative = value.IsNegative();
    for (int i = 0; i < count; ++i) {
        number.digits[i] = reversed[count - 1 - i];
    }
    number.digits[count] = '\0';
    number.count = count;
    number.scale = count - value.Scale();
    return number;
}

engine::Decimal ToDecimal(const NumberBuffer& number) {
    std::string text;
    if (number.negative) {
        text.push_back('-');
    }
    const std::string_view digits(number.digits, static_cast<std::size_t>(number.count));
    if (number.scale <= 0) {
        text.append("0.");
        text.append(static_cast<std::size_t>(-number.scale), '0');
        text.append(digits);
    } else if (number.scale >= number.count) {
        text.append(digits);
        // Beyond 29 integer digits no decimal fits; the text stays short and still overflows.
        text.append(static_cast<std::size_t>(std::min(number.scale - number.count, 40)), '0');
    } else {
        text.append(digits.substr(0, static_cast<std::size_t>(number.scale)));
        text.push_back('.');
        text.append(digits.substr(static_cast<std::size_t>(number.scale)));
    }
    return engine::Decimal(text);
}

namespace {

template <typename F>
NumberBuffer FromFloating(F value, int precision) {
    NumberBuffer number;
    number.negative = std::signbit(value);
    if (value == 0) {
        return number;
    }
    char text[40];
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
    if (p < end && *p == '+') {
        ++p;
    }
    int exponent = 0;
    std::from_chars(p, end, exponent);
    number.scale = exponent + 1;
    return number;
}

}  // namespace

NumberBuffer FromSingle(float value, int precision) {
    return FromFloating(value, precision);
}

NumberBuffer FromDouble(double value, int precision) {
    return FromFloating(value, precision);
}

namespace {

// value x 10^power in one correctly rounded step, when the power of ten is exact.
bool ScaleExactly(double value, int power, double& result) {
    if (power >= 0 && power <= kMaxExactPower) {
        result = value * kExactPowersOfTen[power];
        return true;
    }
    if (power < 0 && power >= -kMaxExactPower) {
        result = value / kExactPowersOfTen[-power];
        return true;
    }
    return false;
}

// Whether `scaled`, which ScaleExactly gave for these, is the exact value x 10^power and not a rounding of it.
bool IsExactProduct(double value, int power, double scaled) {
    return power >= 0 ? std::fma(value, kExactPowersOfTen[power], -scaled) == 0
                      : std::fma(-scaled, kExactPowersOfTen[-power], value) == 0;
}

// "00" to "99", each two characters.
constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

}  // namespace

bool FromSingleQuickly(float value, NumberBuffer& number) {
    const double magnitude = std::fabs(static_cast<double>(value));
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    // Every float is a normal double. floor(e2 x log10 2) is the decimal exponent or one below it.
    const int binaryExponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    int exponent = (binaryExponent * 78913) >> 18;
    double scaled = 0;
    if (!ScaleExactly(magnitude, kSinglePrecision - 1 - exponent, scaled)) {
        return false;
    }
    if (scaled >= 1e7) {
        ++exponent;
        if (!ScaleExactly(magnitude, kSinglePrecision - 1 - exponent, scaled)) {
            return false;
        }
    }
    // One rounding puts `scaled` within 2e-9 of the exact value x 10^(6 - exponent). Away from the ends of the
    // seven-digit range and from a half, rounding it gives the digits that rounding the exact value gives.
    if (scaled < 1e6 + 1 || scaled > 1e7 - 1) {
        return false;
    }
    const auto whole = static_cast<std::uint32_t>(scaled);
    const double fraction = scaled - whole;
    bool up = fraction > 0.5;
    if (std::fabs(fraction - 0.5) < 1e-6) {
        // A half that is exact is a tie, which the exact conversion breaks to the even digit; anything else this
        // near a half it must decide itself.
        if (fraction != 0.5 || !IsExactProduct(magnitude, kSinglePrecision - 1 - exponent, scaled)) {
            return false;
        }
        up = whole % 2 != 0;
    }
    const std::uint32_t digits = whole + (up ? 1u : 0u);
    // Two digits at a time from a table: three divisions in place of a chain of seven.
    const std::uint32_t high = digits / 10000;
    const std::uint32_t low = digits % 10000;
    number.digits[0] = static_cast<char>('0' + high / 100);
    std::memcpy(number.digits + 1, kDigitPairs + 2 * (high % 100), 2);
    std::memcpy(number.digits + 3, kDigitPairs + 2 * (low / 100), 2);
    std::memcpy(number.digits + 5, kDigitPairs + 2 * (low % 100), 2);
    number.digits[kSinglePrecision] = '\0';
    number.count = kSinglePrecision;
    number.scale = exponent + 1;
    number.negative = std::signbit(value);
    return true;
}

bool ToDouble(const NumberBuffer& number, double& result) {
    const int count = number.count;
    if (count == 0) {
        result = number.negative ? -0.0 : 0.0;
        return true;
    }
    // Up to 15 digits are exact in a double: one multiplication or division by an exact power of ten then rounds
    // correctly. Most text forms of floats take this way.
    const int exponent = number.scale - count;
    double value = 0;
    if (count <= 15) {
        std::int64_t mantissa = 0;
        for (int i = 0; i < count; ++i) {
            mantissa = mantissa * 10 + (number.digits[i] - '0');
        }
        if (ScaleExactly(static_cast<double>(mantissa), exponent, value)) {
            result = number.negative ? -value : value;
            return true;
        }
    }
    char text[NumberBuffer::kMaxDigits + 16];
    std::memcpy(text, number.digits, static_cast<std::size_t>(count));
    char* end = text + count;
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, number.scale - count).ptr;
    if (std::from_chars(text, end, value).ec == std::errc::result_out_of_range) {
        if (number.scale > 0) {
            return false;
        }
        value = 0;  // below the smallest subnormal
    }
    result = number.negative ? -value : value;
    return true;
}

bool ToSingle(const NumberBuffer& number, float& result) {
    double value = 0;
    return ToDouble(number, value) && DoubleToSingle(value, result);
}

void RoundNumber(NumberBuffer& number, int pos) {
    char* dig = number.digits;
    int i = 0;
    while (i < pos && dig[i] != '\0') {
        ++i;
    }
    if (i == pos && dig[i] >= '5') {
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

}  // namespace TorvaneInt::SmartVariables::detail
