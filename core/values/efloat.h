#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/values/CultureInfo.h"
#include "core/values/FloatConversions.h"
#include "core/values/NumberStyles.h"
#include "core/values/ScrambledValue.h"
#include "core/values/TypeValue.h"
#include "platform/engine/Decimal.h"

namespace TorvaneInt::SmartVariables {

// What converts into an efloat and serves as the right operand of its operators.
template <typename R>
concept SingleOperand =
    OneOf<R, std::uint8_t, std::int8_t, char16_t, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float>;

// A 32-bit float kept scrambled in memory and used like a plain float. Its text form has at most 7 significant
// digits, so that is what a store keeps: the float nearest one third reads back as the float nearest 0.3333333.
// Operators work in float precision and return a new value that keeps the left operand's automatic encryption and
// serialisation copy. There is no comparison, ordering or hash.
class efloat : public ScrambledValue<float> {
public:
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float MaxValue = std::numeric_limits<float>::max();
    static constexpr float MinValue = std::numeric_limits<float>::lowest();
    static constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float PositiveInfinity = std::numeric_limits<float>::infinity();

    // Zero-initialised: reads 0 without touching the scrambler.
    efloat() = default;
    // Also the implicit conversions from byte, sbyte, char, int, uint, long, ulong and float; automatic encryption off.
    template <SingleOperand V>
    efloat(V value) : efloat(ToSingle(value), false) {}  // NOLINT(google-explicit-constructor)
    efloat(float value, bool allowAutoEncrypt) : ScrambledValue(value, allowAutoEncrypt) {}
    // A missing or empty text gives 0.
    efloat(std::string_view text, TypeValue type) : ScrambledValue(text, type) {}

    operator float() const { return Get(); }   // NOLINT(google-explicit-constructor)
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
    // 7 significant digits; not-a-number, the infinities and magnitudes from 2^96 fail with engine::OverflowError.
    explicit operator engine::Decimal() const;

    // IEEE float arithmetic; % is the truncated remainder with the dividend's sign.
    template <SingleOperand R>
    efloat operator+(R r) const {
        return With(Get() + ToSingle(r));
    }
    template <SingleOperand R>
    efloat operator-(R r) const {
        return With(Get() - ToSingle(r));
    }
    template <SingleOperand R>
    efloat operator*(R r) const {
        return With(Get() * ToSingle(r));
    }
    template <SingleOperand R>
    efloat operator/(R r) const {
        return With(Get() / ToSingle(r));
    }
    template <SingleOperand R>
    efloat operator%(R r) const {
        return With(std::fmod(Get(), ToSingle(r)));
    }

    efloat& operator++() { return *this = *this + 1.0f; }
    efloat& operator--() { return *this = *this - 1.0f; }
    efloat operator++(int) {
        const efloat old = *this;
        ++*this;
        return old;
    }
    efloat operator--(int) {
        const efloat old = *this;
        --*this;
        return old;
    }

    template <SingleOperand R>
    efloat& operator+=(R r) {
        return *this = *this + r;
    }
    template <SingleOperand R>
    efloat& operator-=(R r) {
        return *this = *this - r;
    }
    template <SingleOperand R>
    efloat& operator*=(R r) {
        return *this = *this * r;
    }
    template <SingleOperand R>
    efloat& operator/=(R r) {
        return *this = *this / r;
    }
    template <SingleOperand R>
    efloat& operator%=(R r) {
        return *this = *this % r;
    }

    static bool IsInfinity(float f) { return std::isinf(f); }
    static bool IsInfinity(const efloat& f) { return std::isinf(f.Get()); }
    static bool IsNaN(float f) { return std::isnan(f); }
    static bool IsNaN(const efloat& f) { return std::isnan(f.Get()); }
    static bool IsNegativeInfinity(float f) { return std::isinf(f) && f < 0; }
    static bool IsNegativeInfinity(const efloat& f) { return IsNegativeInfinity(f.Get()); }
    static bool IsPositiveInfinity(float f) { return std::isinf(f) && f > 0; }
    static bool IsPositiveInfinity(const efloat& f) { return IsPositiveInfinity(f.Get()); }

    // As a float formats; see NumberText.h for the formats.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
    std::string ToString(const IFormatProvider& provider) const;
    std::string ToString(std::string_view format, const IFormatProvider& provider) const;

    // As eint's, parsing a float; the default style is Float | AllowThousands.
    static efloat Parse(std::string_view text, const IFormatProvider& provider);
    static efloat Parse(std::string_view text, NumberStyles style, const IFormatProvider& provider);
    static efloat Parse(std::string_view text, NumberStyles style);
    static bool TryParse(std::string_view text, NumberStyles style, const IFormatProvider& provider, efloat& result);
    static bool TryParse(std::string_view text, efloat& result);

private:
    // uint and ulong pass through double on the way to float.
    template <SingleOperand R>
    static float ToSingle(R r) {
        if constexpr (std::is_same_v<R, std::uint32_t> || std::is_same_v<R, std::uint64_t>) {
            return static_cast<float>(static_cast<double>(r));
        } else {
            return static_cast<float>(r);
        }
    }

    efloat With(float value) const {
        efloat result = *this;
        result.Set(value);
        return result;
    }
};

}  // namespace TorvaneInt::SmartVariables
