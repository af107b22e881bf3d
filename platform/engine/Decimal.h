#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A 128-bit decimal number: a 96-bit unsigned mantissa, a sign and a scale of 0..28 decimal places, so the value
// is (-1)^sign * mantissa / 10^scale. It keeps the scale it was written with: "12.50" stays "12.50".
class Decimal {
public:
    static constexpr int kMaxScale = 28;

    constexpr Decimal() = default;
    explicit Decimal(std::int64_t value);
    // Invariant text: an optional sign, digits and an optional point with more digits, e.g. "-12.50" or ".5".
    // Other text fails with FormatError; an integral part beyond 96 bits fails with OverflowError. Digits past 28
    // decimal places are rounded half to even.
    explicit Decimal(std::string_view text);

    // (-1)^negative * (words[2]·2^64 + words[1]·2^32 + words[0]) / 10^scale; a scale beyond 0..28 fails with
    // ArgumentError. A zero keeps its sign, as results of the decimal arithmetic may.
    Decimal(const std::uint32_t (&words)[3], bool negative, int scale);

    // Invariant text with the number's own scale: "12.50", "-3", "0.001".
    std::string ToString() const;

    int Scale() const { return scale_; }
    bool IsNegative() const { return negative_; }
    // Word 0 is the least significant 32 bits of the mantissa.
    std::uint32_t Word(int i) const { return mantissa_[i]; }

    // By value: 12.5 == 12.50 and 0 == -0.00.
    friend bool operator==(const Decimal& a, const Decimal& b);

private:
    // Least significant 32-bit word first.
    std::uint32_t mantissa_[3] = {0, 0, 0};
    std::uint8_t scale_ = 0;
    bool negative_ = false;
};

}  // namespace engine
