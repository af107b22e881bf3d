/*
 * Treats a decimal as a 96-bit whole number with a sign and a scale, and computes on that number
 * in 128 unsigned bits. The operators unpack their operands, combine the magnitudes and pass the
 * result to Make, which drops places until it fits a decimal again. Right operands of 32 bits keep
 * the intermediate results within 128 bits. The conversions to integers divide the places away and
 * check the range instead.
 */
#include "core/values/DecimalArithmetic.h"

#include <cstdlib>
#include <limits>
#include <string>

#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables::DecimalArithmetic {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr Wide kMax96 = (Wide{1} << 96) - 1;
constexpr const char* kOverflow = "Value was either too large or too small for a Decimal.";

Wide Mantissa(const engine::Decimal& d) {
    return (Wide{d.Word(2)} << 64) | (Wide{d.Word(1)} << 32) | d.Word(0);
}

Wide PowerOfTen(int n) {
    Wide p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

std::uint64_t Magnitude(std::int32_t r) {
    // Widened and negated unsigned, since negating the smallest int32 as signed would overflow; it
    // gives 2147483648.
    return r < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(r))
                 : static_cast<std::uint64_t>(r);
}

// Drops places, rounding half to even once over all the dropped digits, until the mantissa fits 96 bits.
engine::Decimal Make(Wide mantissa, bool negative, int scale) {
    int drop = 0;
    // Only counts the places to drop, on a truncated copy. The mantissa itself is divided once
    // below, so rounding sees the whole dropped part.
    for (Wide t = mantissa; t > kMax96 || scale - drop > engine::Decimal::kMaxScale; t /= 10) {
        if (scale - drop == 0) {
            throw engine::OverflowError(kOverflow);
        }
        ++drop;
    }
    if (drop > 0) {
        const Wide divisor = PowerOfTen(drop);
        const Wide remainder = mantissa % divisor;
        mantissa /= divisor;
        // Dropping two places from 12350 leaves 123 and a tie of 50 in 100, so the odd 123 becomes
        // 124; 12250 stays 122.
        if (remainder * 2 > divisor || (remainder * 2 == divisor && (mantissa & 1) != 0)) {
            ++mantissa;
        }
        scale -= drop;
        // Rounding up 2^96 - 1 gives 2^96; one place less holds it, rounded up again (its last digit is a 6).
        if (mantissa > kMax96) {
            if (scale == 0) {
                throw engine::OverflowError(kOverflow);
            }
            mantissa = mantissa / 10 + 1;
            --scale;
        }
    }
    const std::uint32_t words[3] = {static_cast<std::uint32_t>(mantissa), static_cast<std::uint32_t>(mantissa >> 32),
                                    static_cast<std::uint32_t>(mantissa >> 64)};
    return engine::Decimal(words, negative, scale);
}

// l + sign * |r| at l's scale.
engine::Decimal AddSigned(const engine::Decimal& l, std::uint64_t magnitude, bool negative) {
    const Wide m = Mantissa(l);
    // At most 2^31 x 10^28, about 2.1e37, so neither this nor the sum with a 96-bit mantissa
    // overflows.
    const Wide aligned = Wide{magnitude} * PowerOfTen(l.Scale());
    if (l.IsNegative() == negative) {
        return Make(m + aligned, negative, l.Scale());
    }
    // With opposite signs the smaller magnitude is taken from the larger, whose sign wins, so the
    // unsigned difference can't wrap: 1.50 + -2 is 200 - 150, giving -0.50.
    if (m >= aligned) {
        return Make(m - aligned, l.IsNegative(), l.Scale());
    }
    return Make(aligned - m, negative, l.Scale());
}

}  // namespace

engine::Decimal Add(const engine::Decimal& l, std::int32_t r) {
    return AddSigned(l, Magnitude(r), r < 0);
}

engine::Decimal Subtract(const engine::Decimal& l, std::int32_t r) {
    // Flips the sign flag rather than negating r, which would overflow for the smallest int32.
    return AddSigned(l, Magnitude(r), r > 0);
}

engine::Decimal Multiply(const engine::Decimal& l, std::int32_t r) {
    return Make(Mantissa(l) * Magnitude(r), l.IsNegative() != (r < 0), l.Scale());
}

engine::Decimal Divide(const engine::Decimal& l, std::int32_t r) {
    if (r == 0) {
        throw engine::DivideByZeroError();
    }
    const Wide divisor = Magnitude(r);
    Wide quotient = Mantissa(l) / divisor;
    Wide remainder = Mantissa(l) % divisor;
    int scale = l.Scale();
    // Long division, one more place per turn: 1 / 8 goes 0, 0.1, 0.12, 0.125 and stops with no
    // remainder.
    while (remainder != 0 && scale < engine::Decimal::kMaxScale) {
        const Wide next = quotient * 10 + remainder * 10 / divisor;
        if (next > kMax96) {
            // Leaves before storing the digit, so quotient and remainder still belong together for
            // the rounding below.
            break;
        }
        quotient = next;
        remainder = remainder * 10 % divisor;
        ++scale;
    }
    if (remainder * 2 > divisor || (remainder * 2 == divisor && (quotient & 1) != 0)) {
        ++quotient;
    }
    return Make(quotient, l.IsNegative() != (r < 0), scale);
}

engine::Decimal Remainder(const engine::Decimal& l, std::int32_t r) {
    if (r == 0) {
        throw engine::DivideByZeroError();
    }
    // The divisor is brought to the dividend's scale: 7.5 % 2 is 75 % 20 = 15, read as 1.5.
    return Make(Mantissa(l) % (Wide{Magnitude(r)} * PowerOfTen(l.Scale())), l.IsNegative(), l.Scale());
}

engine::Decimal FromInteger(std::int64_t value) {
    return engine::Decimal(value);
}

engine::Decimal FromInteger(std::uint64_t value) {
    const std::uint32_t words[3] = {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32), 0};
    return engine::Decimal(words, false, 0);
}

std::int64_t ToInt64(const engine::Decimal& value) {
    const Wide whole = Mantissa(value) / PowerOfTen(value.Scale());
    // The negative range reaches one further, to 2^63.
    const Wide limit = value.IsNegative() ? Wide{std::uint64_t{1} << 63} : Wide{std::uint64_t{1} << 63} - 1;
    if (whole > limit) {
        throw engine::OverflowError("Value was either too large or too small for an Int64.");
    }
    const auto magnitude = static_cast<std::uint64_t>(whole);
    return static_cast<std::int64_t>(value.IsNegative() ? std::uint64_t{0} - magnitude : magnitude);
}

std::uint64_t ToUInt64(const engine::Decimal& value) {
    const Wide whole = Mantissa(value) / PowerOfTen(value.Scale());
    // The sign is checked after truncation, so -0.9 gives 0 while -1 fails.
    if (whole > std::numeric_limits<std::uint64_t>::max() || (value.IsNegative() && whole != 0)) {
        throw engine::OverflowError("Value was either too large or too small for a UInt64.");
    }
    return static_cast<std::uint64_t>(whole);
}

double ToDouble(const engine::Decimal& value) {
    // Reading the decimal text leaves one rounding to strtod; converting the mantissa and then
    // dividing by a power of ten could round twice.
    return std::strtod(value.ToString().c_str(), nullptr);
}

}  // namespace TorvaneInt::SmartVariables::DecimalArithmetic
