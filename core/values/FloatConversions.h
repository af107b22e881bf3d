#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

// Explicit conversions from the float types to integers, defined for every input: truncation toward zero, the
// nearest bound beyond the range, 0 for not-a-number.
namespace TorvaneInt::SmartVariables::FloatConversions {

// 2^digits: the first value beyond an integer type's range, exact in every float type.
template <std::integral I, std::floating_point F>
constexpr F RangeEnd() {
    F end = 1;
    for (int i = 0; i < std::numeric_limits<I>::digits; ++i) {
        end *= 2;
    }
    return end;
}

template <std::signed_integral I, std::floating_point F>
I Saturate(F value) {
    constexpr F kLimit = RangeEnd<I, F>();
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kLimit) {
        return std::numeric_limits<I>::max();
    }
    if (value <= -kLimit) {
        return std::numeric_limits<I>::min();
    }
    return static_cast<I>(value);
}

template <std::floating_point F>
std::int32_t ToInt32(F value) {
    return Saturate<std::int32_t>(value);
}

template <std::floating_point F>
std::int64_t ToInt64(F value) {
    return Saturate<std::int64_t>(value);
}

// Negative values take the signed conversion and keep its bit pattern; others the unsigned one.
template <std::unsigned_integral U, std::floating_point F>
U ToUnsigned(F value) {
    using Signed = std::make_signed_t<U>;
    if (value < 0) {
        return static_cast<U>(Saturate<Signed>(value));
    }
    constexpr F kLimit = RangeEnd<U, F>();
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kLimit) {
        return std::numeric_limits<U>::max();
    }
    return static_cast<U>(value);
}

}  // namespace TorvaneInt::SmartVariables::FloatConversions
