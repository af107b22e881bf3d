#pragma once

#include <concepts>
#include <type_traits>

// Integer operators of the scrambled types: two's-complement wrap-around, no trap on division by zero, shift counts
// masked to the width. Everything that may overflow is computed unsigned, so nothing is undefined.
namespace TorvaneInt::SmartVariables::IntegerArithmetic {

// Wide enough that no operand is promoted to a signed int on the way.
template <std::integral T>
using Unsigned = std::conditional_t<(sizeof(T) < sizeof(unsigned)), unsigned, std::make_unsigned_t<T>>;

template <std::integral T>
constexpr T Add(T l, T r) {
    return static_cast<T>(static_cast<Unsigned<T>>(static_cast<Unsigned<T>>(l) + static_cast<Unsigned<T>>(r)));
}

template <std::integral T>
constexpr T Subtract(T l, T r) {
    return static_cast<T>(static_cast<Unsigned<T>>(static_cast<Unsigned<T>>(l) - static_cast<Unsigned<T>>(r)));
}

template <std::integral T>
constexpr T Multiply(T l, T r) {
    return static_cast<T>(static_cast<Unsigned<T>>(static_cast<Unsigned<T>>(l) * static_cast<Unsigned<T>>(r)));
}

// Truncates toward zero; by zero gives 0, and MinValue / -1 wraps to MinValue.
template <std::integral T>
constexpr T Divide(T l, T r) {
    if (r == 0) {
        return 0;
    }
    if constexpr (std::is_signed_v<T>) {
        if (r == -1) {
            return Subtract(T{0}, l);
        }
    }
    return static_cast<T>(l / r);
}

// Takes the dividend's sign; by zero gives the left value unchanged, and anything modulo -1 gives 0.
template <std::integral T>
constexpr T Remainder(T l, T r) {
    if (r == 0) {
        return l;
    }
    if constexpr (std::is_signed_v<T>) {
        if (r == -1) {
            return 0;
        }
    }
    return static_cast<T>(l % r);
}

template <std::integral T>
constexpr int ShiftMask() {
    return sizeof(T) == 8 ? 63 : 31;
}

template <std::integral T>
constexpr T ShiftLeft(T l, int count) {
    return static_cast<T>(static_cast<Unsigned<T>>(static_cast<Unsigned<T>>(l) << (count & ShiftMask<T>())));
}

// Arithmetic for signed types, logical for unsigned ones.
template <std::integral T>
constexpr T ShiftRight(T l, int count) {
    return static_cast<T>(l >> (count & ShiftMask<T>()));
}

}  // namespace TorvaneInt::SmartVariables::IntegerArithmetic
