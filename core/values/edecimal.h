#pragma once

#include <cstdint>
#include <string_view>

#include "core/values/DecimalArithmetic.h"
#include "core/values/ScrambledNumber.h"
#include "platform/engine/Decimal.h"

namespace TorvaneInt::SmartVariables {

// A 128-bit decimal kept scrambled in memory as every one of its digits, so its scale reads back unchanged
// ("12.50" stays "12.50"). Operators use the decimal arithmetic (DecimalArithmetic.h) and return a new value that
// keeps the left operand's automatic encryption and serialisation copy; division and remainder by zero fail with
// engine::DivideByZeroError. There is no comparison, ordering or hash.
class edecimal : public ScrambledNumber<edecimal, engine::Decimal, NumberStyles::Number> {
public:
    // Right operands of the operators.
    using Operands = TypeList<char16_t, std::uint8_t, std::int8_t, std::int32_t>;

    static inline const engine::Decimal MaxValue{"79228162514264337593543950335"};
    static inline const engine::Decimal MinusOne{std::int64_t{-1}};
    static inline const engine::Decimal MinValue{"-79228162514264337593543950335"};
    static inline const engine::Decimal One{std::int64_t{1}};
    static inline const engine::Decimal Zero{};

    // Zero-initialised: reads 0 without touching the scrambler.
    edecimal() = default;
    // Also the implicit conversions from char, byte, sbyte, int, uint, long, ulong and decimal; automatic
    // encryption off.
    template <typename V>
    requires OneOf<V, char16_t, std::uint8_t, std::int8_t, std::int32_t, std::int64_t> edecimal(V value)
        : edecimal(engine::Decimal(static_cast<std::int64_t>(value)), false) {}  // NOLINT
    template <typename V>
    requires OneOf<V, std::uint32_t, std::uint64_t> edecimal(V value)
        : edecimal(DecimalArithmetic::FromInteger(std::uint64_t{value}), false) {}  // NOLINT
    edecimal(const engine::Decimal& value) : edecimal(value, false) {}  // NOLINT(google-explicit-constructor)
    edecimal(const engine::Decimal& value, bool allowAutoEncrypt) : ScrambledNumber(value, allowAutoEncrypt) {}
    // A missing or empty text gives 0.
    edecimal(std::string_view text, TypeValue type) : ScrambledNumber(text, type) {}

    operator engine::Decimal() const { return Get(); }  // NOLINT(google-explicit-constructor)
    // Truncated toward zero; beyond the target's range fails with engine::OverflowError.
    explicit operator char16_t() const;
    explicit operator std::uint8_t() const;
    explicit operator std::int8_t() const;
    explicit operator std::int32_t() const;
    explicit operator std::uint32_t() const;
    explicit operator std::int64_t() const { return DecimalArithmetic::ToInt64(Get()); }
    explicit operator std::uint64_t() const { return DecimalArithmetic::ToUInt64(Get()); }
    explicit operator float() const { return static_cast<float>(DecimalArithmetic::ToDouble(Get())); }
    explicit operator double() const { return DecimalArithmetic::ToDouble(Get()); }

    template <ListedIn<Operands> R>
    edecimal operator+(R r) const {
        return With(DecimalArithmetic::Add(Get(), static_cast<std::int32_t>(r)));
    }
    template <ListedIn<Operands> R>
    edecimal operator-(R r) const {
        return With(DecimalArithmetic::Subtract(Get(), static_cast<std::int32_t>(r)));
    }
    template <ListedIn<Operands> R>
    edecimal operator*(R r) const {
        return With(DecimalArithmetic::Multiply(Get(), static_cast<std::int32_t>(r)));
    }
    template <ListedIn<Operands> R>
    edecimal operator/(R r) const {
        return With(DecimalArithmetic::Divide(Get(), static_cast<std::int32_t>(r)));
    }
    template <ListedIn<Operands> R>
    edecimal operator%(R r) const {
        return With(DecimalArithmetic::Remainder(Get(), static_cast<std::int32_t>(r)));
    }

    edecimal& operator++() { return *this = *this + 1; }
    edecimal& operator--() { return *this = *this - 1; }
    edecimal operator++(int) {
        const edecimal old = *this;
        ++*this;
        return old;
    }
    edecimal operator--(int) {
        const edecimal old = *this;
        --*this;
        return old;
    }

    template <ListedIn<Operands> R>
    edecimal& operator+=(R r) {
        return *this = *this + r;
    }
    template <ListedIn<Operands> R>
    edecimal& operator-=(R r) {
        return *this = *this - r;
    }
    template <ListedIn<Operands> R>
    edecimal& operator*=(R r) {
        return *this = *this * r;
    }
    template <ListedIn<Operands> R>
    edecimal& operator/=(R r) {
        return *this = *this / r;
    }
    template <ListedIn<Operands> R>
    edecimal& operator%=(R r) {
        return *this = *this % r;
    }
};

}  // namespace TorvaneInt::SmartVariables
