#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/Decimal.h"

// The digits between number texts and values, shared by the formatting and the parsing of NumberText.h.
namespace TorvaneInt::SmartVariables::detail {

constexpr int kInt32Precision = 10;
constexpr int kSinglePrecision = 7;
constexpr int kSingleWidePrecision = 9;
constexpr int kDoublePrecision = 15;
constexpr int kDoubleWidePrecision = 17;

// A number as decimal digits: the value is 0.d1d2d3... x 10^scale. No leading zeros; zero has no digits.
struct NumberBuffer {
    static constexpr int kMaxDigits = 50;
    char digits[kMaxDigits + 1];  // NUL-terminated
    int count = 0;                // of digits
    int scale = 0;
    bool negative = false;

    NumberBuffer() { digits[0] = '\0'; }
};

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The powers of ten a double holds exactly; a product or quotient of one of them and an integer of up to 15 digits is
// then the correctly rounded value of the decimal number.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr int kMaxExactPower = 22;

// Any integer by its magnitude and sign.
NumberBuffer FromInteger(std::uint64_t magnitude, bool negative);
// Every digit of the mantissa, trailing zeros included, so that the scale shows: 12.50 is "1250" with scale 2, and
// zero with places has no digits and a scale of minus its places.
NumberBuffer FromDecimal(const engine::Decimal& value);
// The number as a decimal, keeping its places; fails with engine::OverflowError beyond the decimal range and rounds
// places past 28 half to even.
engine::Decimal ToDecimal(const NumberBuffer& number);
// The float's exact value correctly rounded to `precision` significant digits.
NumberBuffer FromSingle(float value, int precision);
NumberBuffer FromDouble(double value, int precision);
// FromSingle(value, kSinglePrecision) for a finite non-zero float, the same digits reckoned in doubles; false, and
// `number` unspecified, for the few floats too near a rounding tie or out of the exact powers to be sure of them.
bool FromSingleQuickly(float value, NumberBuffer& number);
// False when the number is beyond the double range.
bool ToDouble(const NumberBuffer& number, double& result);
// The number through double to float, as the runtime reads floats; false when it is beyond the float range.
bool ToSingle(const NumberBuffer& number, float& result);
// The second half of ToSingle: the double to float, false beyond the float range.
inline bool DoubleToSingle(double value, float& result) {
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
// Cuts the digits at `pos`, rounding half away from zero; a number rounded to nothing becomes a positive zero.
void RoundNumber(NumberBuffer& number, int pos);

}  // namespace TorvaneInt::SmartVariables::detail
