/*
 * Reads, prints and compares decimal numbers held as a 96-bit integer in three 32-bit words,
 * lowest first, with a count of decimal places and a sign. The work is done on Mantissa copies by
 * two long-arithmetic helpers that take one 32-bit operand at a time. Parsing builds the mantissa
 * digit by digit by multiplying, printing takes it apart by dividing, and comparison multiplies to
 * bring both numbers to the same scale.
 */
#include "platform/engine/Decimal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

#include "platform/engine/Errors.h"

namespace engine {

namespace {

using Mantissa = std::array<std::uint32_t, 3>;

// m = m * factor + addend. False, leaving m unchanged, when the result does not fit 96 bits.
bool MultiplyAdd(Mantissa& m, std::uint32_t factor, std::uint32_t addend) {
    // Built aside because the text constructor needs m intact after a failure: the digit that did
    // not fit then decides the rounding.
    Mantissa result{};
    std::uint64_t carry = addend;
    for (std::size_t i = 0; i < m.size(); ++i) {
        // Cannot overflow: (2^32-1) * (2^32-1) + (2^32-1) is 2^64 - 2^32, and the carry passed on
        // is again below 2^32.
        const std::uint64_t v = static_cast<std::uint64_t>(m[i]) * factor + carry;
        result[i] = static_cast<std::uint32_t>(v);
        carry = v >> 32;
    }
    if (carry != 0) {
        return false;
    }
    m = result;
    return true;
}

// m = m / divisor; returns the remainder.
std::uint32_t DivideBy(Mantissa& m, std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    // Long division from the highest word down. The remainder stays below the divisor, so each
    // quotient fits 32 bits; the divisor must not be 0.
    for (std::size_t i = m.size(); i-- > 0;) {
        const std::uint64_t v = (remainder << 32) | m[i];
        m[i] = static_cast<std::uint32_t>(v / divisor);
        remainder = v % divisor;
    }
    return static_cast<std::uint32_t>(remainder);
}

bool IsZero(const Mantissa& m) {
    return m[0] == 0 && m[1] == 0 && m[2] == 0;
}

Mantissa Load(const std::uint32_t (&words)[3]) {
    return {words[0], words[1], words[2]};
}

const char* const kFormatMessage = "Input string was not in a correct format.";
const char* const kOverflowMessage = "Value was either too large or too small for a Decimal.";

}  // namespace

Decimal::Decimal(std::int64_t value) : negative_(value < 0) {
    // Negating in unsigned arithmetic keeps the smallest int64 representable.
    const std::uint64_t magnitude =
        negative_ ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    mantissa_[0] = static_cast<std::uint32_t>(magnitude);
    mantissa_[1] = static_cast<std::uint32_t>(magnitude >> 32);
}

Decimal::Decimal(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    Mantissa m{};
    int scale = 0;
    bool anyDigit = false;
    bool afterPoint = false;
    // Once the mantissa is full, later fraction digits only decide the rounding.
    bool full = false;
    int roundingDigit = -1;
    bool nonZeroTail = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9') {
            throw FormatError(kFormatMessage);
        }
        anyDigit = true;
        const auto digit = static_cast<std::uint32_t>(c - '0');
        // "12.50" ends with mantissa 1250 and scale 2.
        if (!full && (!afterPoint || scale < kMaxScale) && MultiplyAdd(m, 10, digit)) {
            scale += afterPoint ? 1 : 0;
            continue;
        }
        if (!afterPoint) {
            throw OverflowError(kOverflowMessage);
        }
        if (full) {
            nonZeroTail = nonZeroTail || digit != 0;
        } else {
            // Keeps a later, smaller digit from being taken after one was dropped, which would put
            // it a place too high.
            full = true;
            roundingDigit = static_cast<int>(digit);
        }
    }
    if (!anyDigit) {
        throw FormatError(kFormatMessage);
    }
    // An odd mantissa has an odd last digit, so ties go to the even neighbour: a last kept 2
    // followed by 5 stays 2, 3 followed by 5 becomes 4, and 2 followed by 51 becomes 3.
    const bool roundUp = roundingDigit > 5 || (roundingDigit == 5 && (nonZeroTail || (m[0] & 1) != 0));
    if (roundUp && !MultiplyAdd(m, 1, 1)) {
        // Only the largest mantissa overflows when incremented; one place less holds the rounded value, and its
        // dropped digit (the 6 of 2^96) rounds up again.
        if (scale == 0) {
            throw OverflowError(kOverflowMessage);
        }
        DivideBy(m, 10);
        MultiplyAdd(m, 1, 1);
        --scale;
    }
    std::copy(m.begin(), m.end(), mantissa_);
    scale_ = static_cast<std::uint8_t>(scale);
    // Tested after rounding, so "-0.00" and a negative number that rounds to nothing both lose the
    // sign.
    negative_ = negative && !IsZero(m);
}

Decimal::Decimal(const std::uint32_t (&words)[3], bool negative, int scale) : negative_(negative) {
    // Checked before the narrowing to 8 bits, which would turn 256 into 0.
    if (scale < 0 || scale > kMaxScale) {
        throw ArgumentError("Decimal's scale value must be between 0 and 28, inclusive.", "scale");
    }
    std::copy(std::begin(words), std::end(words), mantissa_);
    scale_ = static_cast<std::uint8_t>(scale);
}

std::string Decimal::ToString() const {
    Mantissa m = Load(mantissa_);
    std::string digits;
    // Digits come out lowest first, and the test at the end gives zero its one digit.
    do {
        digits.push_back(static_cast<char>('0' + DivideBy(m, 10)));
    } while (!IsZero(m));
    // Leaves a digit before the point: mantissa 1 with scale 3 is padded to 0001 and printed as
    // 0.001.
    while (digits.size() <= scale_) {
        digits.push_back('0');
    }
    std::string text;
    if (negative_) {
        text.push_back('-');
    }
    for (std::size_t i = digits.size(); i-- > 0;) {
        text.push_back(digits[i]);
        if (i == scale_ && i != 0) {
            text.push_back('.');
        }
    }
    return text;
}

bool operator==(const Decimal& a, const Decimal& b) {
    Mantissa ma = Load(a.mantissa_);
    Mantissa mb = Load(b.mantissa_);
    if (IsZero(ma) || IsZero(mb)) {
        return IsZero(ma) && IsZero(mb);
    }
    if (a.negative_ != b.negative_) {
        return false;
    }
    // Bring the fewer places up to the more; a mantissa that overflows on the way is larger than any 96-bit one.
    Mantissa& fewer = a.scale_ < b.scale_ ? ma : mb;
    // 12.5 against 12.50 becomes 125 * 10 against 1250.
    for (int places = std::abs(a.scale_ - b.scale_); places > 0; --places) {
        if (!MultiplyAdd(fewer, 10, 0)) {
            return false;
        }
    }
    return ma == mb;
}

}  // namespace engine
