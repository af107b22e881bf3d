#include "core/values/NumberBuffer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace TorvaneInt::SmartVariables::detail {

NumberBuffer FromInt32(std::int32_t value) {
    NumberBuffer number;
    number.negative = value < 0;
    std::uint32_t magnitude =
        number.negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    char reversed[kInt32Precision];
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

NumberBuffer FromSingle(float value, int precision) {
    NumberBuffer number;
    number.negative = std::signbit(value);
    if (value == 0.0f) {
        return number;
    }
    char text[32];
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
    char text[NumberBuffer::kMaxDigits + 16];
    std::memcpy(text, number.digits, static_cast<std::size_t>(count));
    char* end = text + count;
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, number.scale - count).ptr;
    double value = 0;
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
    if (!ToDouble(number, value)) {
        return false;
    }
    // Doubles from here on round to infinity; the ones just above the largest float round down to it.
    constexpr double kFloatOverflow = 3.4028235677973366e38;
    const double magnitude = std::fabs(value);
    if (magnitude >= kFloatOverflow) {
        return false;
    }
    result = magnitude > std::numeric_limits<float>::max() ? std::copysign(std::numeric_limits<float>::max(), value)
                                                           : static_cast<float>(value);
    return true;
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
