#pragma once

#include <cstdint>

// The digits between number texts and values, shared by the formatting and the parsing of NumberText.h.
namespace TorvaneInt::SmartVariables::detail {

constexpr int kInt32Precision = 10;
constexpr int kSinglePrecision = 7;
constexpr int kSingleWidePrecision = 9;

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

NumberBuffer FromInt32(std::int32_t value);
// The float's exact value correctly rounded to `precision` significant digits.
NumberBuffer FromSingle(float value, int precision);
// False when the number is beyond the double range.
bool ToDouble(const NumberBuffer& number, double& result);
// The number through double to float, as the runtime reads floats; false when it is beyond the float range.
bool ToSingle(const NumberBuffer& number, float& result);
// Cuts the digits at `pos`, rounding half away from zero; a number rounded to nothing becomes a positive zero.
void RoundNumber(NumberBuffer& number, int pos);

}  // namespace TorvaneInt::SmartVariables::detail
