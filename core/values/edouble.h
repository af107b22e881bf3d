#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/values/FloatConversions.h"
#include "core/values/ScrambledNumber.h"
#include "platform/engine/Decimal.h"

namespace TorvaneInt::SmartVariables {

// A 64-bit float kept scrambled in memory and used like a plain double. Its text form is the double's shortest
// round-trip text, so a store keeps every double exactly; its default text (ToString) shows 15 significant digits.
// Operators work in double precision and return a new value that keeps the left operand's automatic encryption and
// serialisation copy. There is no comparison, ordering or hash.
class edouble : public ScrambledNumber<edouble, double, NumberStyles::Float | NumberStyles::AllowThousands> {
public:
    // What converts into an edouble; all but double are also right operands.
    using Operands =
        TypeList<char16_t, std::uint8_t, std::int8_t, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float>;

    static constexpr double Epsilon = std::numeric_limits<double>::denorm_min();
    static constexpr double MaxValue = std::numeric_limits<double>::max();
    static constexpr double MinValue = std::numeric_limits<double>::lowest();
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    static constexpr double NegativeInfinity = -std::numeric_limits<double>::infinity();
    static constexpr double PositiveInfinity = std::numeric_limits<double>::infinity();

    // Zero-initialised: reads 0 without touching the scrambler.
    edouble() = default;
    // Also the implicit conversions from byte, sbyte, char, int, uint, long, ulong, float and double; automatic
    // encryption off.
    template <typename V>
    requires ListedIn<V, Operands> || std::same_as<V, double> edouble(V value)
        : edouble(static_cast<double>(value), false) {}  // NOLINT(google-explicit-constructor)
    edouble(double value, bool allowAutoEncrypt) : ScrambledNumber(value, allowAutoEncrypt) {}
    // A missing or empty text gives 0.
    edouble(std::string_view text, TypeValue type) : ScrambledNumber(text, type) {}

    operator double() const { return Get(); }  // NOLINT(google-explicit-constructor)
    // Truncate toward zero to 32 bits (64 for long and ulong), saturating, not-a-number giving 0; char, byte and
    // sbyte keep the low bits of the 32-bit result; unsigned targets take negative values through the signed one.
    explicit operator char16_t() const { return static_cast<char16_t>(FloatConversions::ToInt32(Get())); }
    explicit operator std::uint8_t() const { return static_cast<std::uint8_t>(FloatConversions::ToInt32(Get())); }
    explicit operator std::int8_t() const { return static_cast<std::int8_t>(FloatConversions::ToInt32(Get())); }
    explicit operator std::int32_t() const { return FloatConversions::ToInt32(Get()); }
    explicit operator std::uint32_t() const { return FloatConversions::ToUnsigned<std::uint32_t>(Get()); }
    explicit operator std::int64_t() const { return FloatConversions::ToInt64(Get()); }
    explicit operator std::uint64_t() const { return FloatConversions::ToUnsigned<std::uint64_t>(Get()); }
    explicit operator float() const { return static_cast<float>(Get()); }
    // 15 significant digits; not-a-number, the infinities and magnitudes from 2^96 fail with engine::OverflowError.
    explicit operator engine::Decimal() const;

    // IEEE double arithmetic; % is the truncated remainder with the dividend's sign.
    template <ListedIn<Operands> R>
    edouble operator+(R r) const {
        return With(Get() + static_cast<double>(r));
    }
    template <ListedIn<Operands> R>
    edouble operator-(R r) const {
        return With(Get() - static_cast<double>(r));
    }
    template <ListedIn<Operands> R>
    edouble operator*(R r) const {
        return With(Get() * static_cast<double>(r));
    }
    template <ListedIn<Operands> R>
    edouble operator/(R r) const {
        return With(Get() / static_cast<double>(r));
    }
    template <ListedIn<Operands> R>
    edouble operator%(R r) const {
        return With(std::fmod(Get(), static_cast<double>(r)));
    }

    edouble& operator++() { return *this = With(Get() + 1.0); }
    edouble& operator--() { return *this = With(Get() - 1.0); }
    edouble operator++(int) {
        const edouble old = *this;
        ++*this;
        return old;
    }
    edouble operator--(int) {
        const edouble old = *this;
        --*this;
        return old;
    }

    template <ListedIn<Operands> R>
    edouble& operator+=(R r) {
        return *this = *this + r;
    }
    template <ListedIn<Operands> R>
    edouble& operator-=(R r) {
        return *this = *this - r;
    }
    template <ListedIn<Operands> R>
    edouble& operator*=(R r) {
        return *this = *this * r;
    }
    template <ListedIn<Operands> R>
    edouble& operator/=(R r) {
        return *this = *this / r;
    }
    template <ListedIn<Operands> R>
    edouble& operator%=(R r) {
        return *this = *this % r;
    }

    static bool IsInfinity(double d) { return std::isinf(d); }
    static bool IsInfinity(const edouble& d) { return std::isinf(d.Get()); }
    static bool IsNaN(double d) { return std::isnan(d); }
    static bool IsNaN(const edouble& d) { return std::isnan(d.Get()); }
    static bool IsNegativeInfinity(double d) { return std::isinf(d) && d < 0; }
    static bool IsNegativeInfinity(const edouble& d) { return IsNegativeInfinity(d.Get()); }
    static bool IsPositiveInfinity(double d) { return std::isinf(d) && d > 0; }
    static bool IsPositiveInfinity(const edouble& d) { return IsPositiveInfinity(d.Get()); }
};

}  // namespace TorvaneInt::SmartVariables
