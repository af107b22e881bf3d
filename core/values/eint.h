#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/values/CultureInfo.h"
#include "core/values/IntegerArithmetic.h"
#include "core/values/NumberStyles.h"
#include "core/values/ScrambledNumber.h"
#include "core/values/ScrambledValue.h"
#include "core/values/TypeValue.h"
#include "platform/engine/Decimal.h"

namespace TorvaneInt::SmartVariables {

// A right operand of the arithmetic operators: char, byte, sbyte or int, widened to int with its own signedness.
template <typename R>
concept Int32Operand = OneOf<R, char16_t, std::uint8_t, std::int8_t, std::int32_t>;
// `|` takes no sbyte.
template <typename R>
concept Int32OrOperand = OneOf<R, char16_t, std::uint8_t, std::int32_t>;

// A 32-bit signed integer kept scrambled in memory and used like a plain int. Operators take the scrambled value on
// the left and return a new one that keeps the left operand's automatic encryption and serialisation copy. There is
// no comparison, ordering or hash: callers compare the converted plain values.
class eint : public ScrambledValue<std::int32_t>,
             public IntegerConversions<eint, std::int32_t,
                                       TypeList<std::int32_t, std::int64_t, float, double, engine::Decimal>,
                                       TypeList<char16_t, std::uint8_t, std::int8_t, std::uint32_t, std::uint64_t>> {
public:
    static constexpr std::int32_t MaxValue = std::numeric_limits<std::int32_t>::max();
    static constexpr std::int32_t MinValue = std::numeric_limits<std::int32_t>::min();

    // Zero-initialised: reads 0 without touching the scrambler.
    eint() = default;
    // Also the implicit conversions from int, char, byte and sbyte; automatic encryption off.
    template <Int32Operand V>
    eint(V value) : eint(static_cast<std::int32_t>(value), false) {}  // NOLINT(google-explicit-constructor)
    eint(std::int32_t value, bool allowAutoEncrypt) : ScrambledValue(value, allowAutoEncrypt) {}
    // A missing or empty text gives 0.
    eint(std::string_view text, TypeValue type) : ScrambledValue(text, type) {}

    // Wrap around; x / 0 is 0, x % 0 is x, MinValue / -1 is MinValue, x % -1 is 0.
    template <Int32Operand R>
    eint operator+(R r) const {
        return With(IntegerArithmetic::Add(Get(), static_cast<std::int32_t>(r)));
    }
    template <Int32Operand R>
    eint operator-(R r) const {
        return With(IntegerArithmetic::Subtract(Get(), static_cast<std::int32_t>(r)));
    }
    template <Int32Operand R>
    eint operator*(R r) const {
        return With(IntegerArithmetic::Multiply(Get(), static_cast<std::int32_t>(r)));
    }
    template <Int32Operand R>
    eint operator/(R r) const {
        return With(IntegerArithmetic::Divide(Get(), static_cast<std::int32_t>(r)));
    }
    template <Int32Operand R>
    eint operator%(R r) const {
        return With(IntegerArithmetic::Remainder(Get(), static_cast<std::int32_t>(r)));
    }
    template <Int32Operand R>
    eint operator&(R r) const {
        return With(Get() & static_cast<std::int32_t>(r));
    }
    template <Int32Operand R>
    eint operator^(R r) const {
        return With(Get() ^ static_cast<std::int32_t>(r));
    }
    template <Int32OrOperand R>
    eint operator|(R r) const {
        return With(Get() | static_cast<std::int32_t>(r));
    }
    // Only the low 5 bits of the count are used; >> is arithmetic.
    eint operator<<(std::int32_t count) const { return With(IntegerArithmetic::ShiftLeft(Get(), count)); }
    eint operator>>(std::int32_t count) const { return With(IntegerArithmetic::ShiftRight(Get(), count)); }

    eint& operator++() { return *this = *this + 1; }
    eint& operator--() { return *this = *this - 1; }
    eint operator++(int) {
        const eint old = *this;
        ++*this;
        return old;
    }
    eint operator--(int) {
        const eint old = *this;
        --*this;
        return old;
    }

    template <Int32Operand R>
    eint& operator+=(R r) {
        return *this = *this + r;
    }
    template <Int32Operand R>
    eint& operator-=(R r) {
        return *this = *this - r;
    }
    template <Int32Operand R>
    eint& operator*=(R r) {
        return *this = *this * r;
    }
    template <Int32Operand R>
    eint& operator/=(R r) {
        return *this = *this / r;
    }
    template <Int32Operand R>
    eint& operator%=(R r) {
        return *this = *this % r;
    }
    template <Int32Operand R>
    eint& operator&=(R r) {
        return *this = *this & r;
    }
    template <Int32Operand R>
    eint& operator^=(R r) {
        return *this = *this ^ r;
    }
    template <Int32OrOperand R>
    eint& operator|=(R r) {
        return *this = *this | r;
    }
    eint& operator<<=(std::int32_t count) { return *this = *this << count; }
    eint& operator>>=(std::int32_t count) { return *this = *this >> count; }

    // As an int formats; see NumberText.h for the formats.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
    std::string ToString(const IFormatProvider& provider) const;
    std::string ToString(std::string_view format, const IFormatProvider& provider) const;

    // A new value holding 0 that then stores the parsed int, unless the text is empty. Fails with
    // engine::FormatError on a text that is no number and engine::OverflowError on a number out of range.
    static eint Parse(std::string_view text, const IFormatProvider& provider);
    static eint Parse(std::string_view text, NumberStyles style, const IFormatProvider& provider);
    static eint Parse(std::string_view text, NumberStyles style);
    // `result` holds the parsed number, or 0 when parsing fails.
    static bool TryParse(std::string_view text, NumberStyles style, const IFormatProvider& provider, eint& result);
    static bool TryParse(std::string_view text, eint& result);

private:
    eint With(std::int32_t value) const {
        eint result = *this;
        result.Set(value);
        return result;
    }
};

}  // namespace TorvaneInt::SmartVariables
