/*
 * A bit set saying which elements a number text may contain, with the bitwise operators that a
 * scoped enum does not get from the language. The composite styles are unions of the single bits,
 * so a parser can test one element at a time with HasFlag.
 */
#pragma once

#include <cstdint>

namespace TorvaneInt::SmartVariables {

// Which elements a number text may contain when it is parsed.
enum class NumberStyles : std::int32_t {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowTrailingSign = 8,
    AllowParentheses = 16,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    AllowCurrencySymbol = 256,
    AllowHexSpecifier = 512,

    Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
    HexNumber = AllowLeadingWhite | AllowTrailingWhite | AllowHexSpecifier,
    Number = Integer | AllowTrailingSign | AllowDecimalPoint | AllowThousands,
    Float = Integer | AllowDecimalPoint | AllowExponent,
    Currency = Number | AllowParentheses | AllowCurrencySymbol,
    Any = Currency | AllowExponent,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr NumberStyles operator&(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr NumberStyles operator~(NumberStyles a) {
    return static_cast<NumberStyles>(~static_cast<std::int32_t>(a));
}
// Requires every bit of `flag`, so a partial overlap is not enough: HasFlag(Integer, Number) is
// false. A `flag` of None is always found.
constexpr bool HasFlag(NumberStyles styles, NumberStyles flag) {
    return (styles & flag) == flag;
}

}  // namespace TorvaneInt::SmartVariables
