#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/values/CultureInfo.h"
#include "core/values/DecimalArithmetic.h"
#include "core/values/IntegerArithmetic.h"
#include "core/values/NumberStyles.h"
#include "core/values/NumberText.h"
#include "core/values/ScrambledValue.h"
#include "core/values/TypeValue.h"
#include "platform/engine/Decimal.h"

namespace TorvaneInt::SmartVariables {

template <typename... Ts>
struct TypeList {};

template <typename R, typename List>
struct InTypeList;
template <typename R, typename... Ts>
struct InTypeList<R, TypeList<Ts...>> : std::bool_constant<OneOf<R, Ts...>> {};

// R is one of the types of List.
template <typename R, typename List>
concept ListedIn = InTypeList<R, List>::value;

// One conversion of a scrambled integer (or character) holding a T: to R, without a cast when `Implicit`, else only
// with one. It gives the held number's own conversion, so narrowing keeps the low bits and a negative value becomes an
// unsigned type's two's-complement pattern; the decimal is exact.
template <typename Derived, typename T, typename R, bool Implicit>
class IntegerConversion {
public:
    explicit(!Implicit) operator R() const {  // NOLINT(google-explicit-constructor)
        const T value = static_cast<const Derived&>(*this).Get();
        if constexpr (std::is_same_v<R, engine::Decimal>) {
            // The signed constructor and the word-built unsigned one are the two exact ways in.
            if constexpr (std::is_signed_v<T>) {
                return engine::Decimal(std::int64_t{value});
            } else {
                return DecimalArithmetic::FromInteger(std::uint64_t{value});
            }
        } else {
            return static_cast<R>(value);
        }
    }

protected:
    IntegerConversion() = default;
};

// The conversions of a scrambled integer (or character) holding a T: to the types of `Implicit` without a cast, to
// those of `Explicit` only with one, to nothing else. Each is an ordinary conversion function of its own, not one
// template for every target: overload resolution, switch, subscripts and array sizes then see exactly these types,
// and a type listed twice is a duplicate base.
template <typename Derived, typename T, typename Implicit, typename Explicit>
class IntegerConversions;
template <typename Derived, typename T, typename... Implicit, typename... Explicit>
class IntegerConversions<Derived, T, TypeList<Implicit...>, TypeList<Explicit...>>
    : public IntegerConversion<Derived, T, Implicit, true>...,
      public IntegerConversion<Derived, T, Explicit, false>... {
protected:
    IntegerConversions() = default;
};

// The text operations every scrambled number shares: formatting as the underlying number would be formatted, and
// parsing into a new value of the derived type. `DefaultStyle` is the style Parse and TryParse take when given none.
template <typename Derived, typename T, NumberStyles DefaultStyle>
class ScrambledNumber : public ScrambledValue<T> {
public:
    // As the number formats; see NumberText.h for the formats.
    std::string ToString() const { return FormatNumber(this->Get(), {}, NumberFormatInfo::CurrentInfo()); }
    std::string ToString(std::string_view format) const {
        return FormatNumber(this->Get(), format, NumberFormatInfo::CurrentInfo());
    }
    std::string ToString(const IFormatProvider& provider) const {
        return FormatNumber(this->Get(), {}, provider.GetNumberFormat());
    }
    std::string ToString(std::string_view format, const IFormatProvider& provider) const {
        return FormatNumber(this->Get(), format, provider.GetNumberFormat());
    }

    // A new value holding zero that then stores the parsed number, unless the text is empty. Fails with
    // engine::FormatError on a text that is no number and engine::OverflowError on a number out of range.
    static Derived Parse(std::string_view text, const IFormatProvider& provider) {
        return Parse(text, DefaultStyle, provider);
    }
    static Derived Parse(std::string_view text, NumberStyles style, const IFormatProvider& provider) {
        Derived result(T{}, false);
        if (!text.empty()) {
            result.Set(ParseNumber<T>(text, style, provider.GetNumberFormat()));
        }
        return result;
    }
    static Derived Parse(std::string_view text, NumberStyles style) {
        return Parse(text, style, CultureInfo::CurrentCulture());
    }
    // `result` holds the parsed number, or zero when parsing fails.
    static bool TryParse(std::string_view text, NumberStyles style, const IFormatProvider& provider, Derived& result) {
        T value{};
        const bool parsed = TryParseNumber(text, style, provider.GetNumberFormat(), value);
        result = Derived(value, false);
        return parsed;
    }
    static bool TryParse(std::string_view text, Derived& result) {
        return TryParse(text, DefaultStyle, CultureInfo::CurrentCulture(), result);
    }

protected:
    using ScrambledValue<T>::ScrambledValue;

    // A copy holding `value`, keeping this value's automatic encryption and serialisation copy.
    Derived With(const T& value) const {
        Derived result = static_cast<const Derived&>(*this);
        result.Set(value);
        return result;
    }
};

// The operators of the scrambled integer types, for right operands of the types in `Operands` (`|` takes those in
// `OrOperands`), each widened to T with its own signedness. Results wrap around; x / 0 is 0, x % 0 is x,
// MinValue / -1 is MinValue, x % -1 is 0; shift counts keep their low 5 or 6 bits and >> is arithmetic for signed
// types. Each returns a new value that keeps the left operand's automatic encryption and serialisation copy.
template <typename Derived, typename T, typename Operands, typename OrOperands>
class ScrambledInteger : public ScrambledNumber<Derived, T, NumberStyles::Integer> {
    using Base = ScrambledNumber<Derived, T, NumberStyles::Integer>;

public:
    template <ListedIn<Operands> R>
    Derived operator+(R r) const {
        return this->With(IntegerArithmetic::Add(this->Get(), static_cast<T>(r)));
    }
    template <ListedIn<Operands> R>
    Derived operator-(R r) const {
        return this->With(IntegerArithmetic::Subtract(this->Get(), static_cast<T>(r)));
    }
    template <ListedIn<Operands> R>
    Derived operator*(R r) const {
        return this->With(IntegerArithmetic::Multiply(this->Get(), static_cast<T>(r)));
    }
    template <ListedIn<Operands> R>
    Derived operator/(R r) const {
        return this->With(IntegerArithmetic::Divide(this->Get(), static_cast<T>(r)));
    }
    template <ListedIn<Operands> R>
    Derived operator%(R r) const {
        return this->With(IntegerArithmetic::Remainder(this->Get(), static_cast<T>(r)));
    }
    template <ListedIn<Operands> R>
    Derived operator&(R r) const {
        return this->With(static_cast<T>(this->Get() & static_cast<T>(r)));
    }
    template <ListedIn<Operands> R>
    Derived operator^(R r) const {
        return this->With(static_cast<T>(this->Get() ^ static_cast<T>(r)));
    }
    template <ListedIn<OrOperands> R>
    Derived operator|(R r) const {
        return this->With(static_cast<T>(this->Get() | static_cast<T>(r)));
    }
    Derived operator<<(std::int32_t count) const {
        return this->With(IntegerArithmetic::ShiftLeft(this->Get(), count));
    }
    Derived operator>>(std::int32_t count) const {
        return this->With(IntegerArithmetic::ShiftRight(this->Get(), count));
    }

    Derived& operator++() { return Self() = this->With(IntegerArithmetic::Add(this->Get(), T{1})); }
    Derived& operator--() { return Self() = this->With(IntegerArithmetic::Subtract(this->Get(), T{1})); }
    Derived operator++(int) {
        const Derived old = Self();
        ++*this;
        return old;
    }
    Derived operator--(int) {
        const Derived old = Self();
        --*this;
        return old;
    }

    template <ListedIn<Operands> R>
    Derived& operator+=(R r) {
        return Self() = *this + r;
    }
    template <ListedIn<Operands> R>
    Derived& operator-=(R r) {
        return Self() = *this - r;
    }
    template <ListedIn<Operands> R>
    Derived& operator*=(R r) {
        return Self() = *this * r;
    }
    template <ListedIn<Operands> R>
    Derived& operator/=(R r) {
        return Self() = *this / r;
    }
    template <ListedIn<Operands> R>
    Derived& operator%=(R r) {
        return Self() = *this % r;
    }
    template <ListedIn<Operands> R>
    Derived& operator&=(R r) {
        return Self() = *this & r;
    }
    template <ListedIn<Operands> R>
    Derived& operator^=(R r) {
        return Self() = *this ^ r;
    }
    template <ListedIn<OrOperands> R>
    Derived& operator|=(R r) {
        return Self() = *this | r;
    }
    Derived& operator<<=(std::int32_t count) { return Self() = *this << count; }
    Derived& operator>>=(std::int32_t count) { return Self() = *this >> count; }

protected:
    using Base::Base;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

}  // namespace TorvaneInt::SmartVariables
