#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/values/CultureInfo.h"
#include "core/values/NumberStyles.h"
#include "platform/engine/Decimal.h"

// Number texts as the runtime's number formatting and parsing give them, for every number type a scrambled value
// holds: int8_t, uint8_t, int32_t, uint32_t, int64_t, uint64_t, float, double and engine::Decimal.
//
// Standard format strings are a letter with an optional precision of 0 to 99; an empty format is "G".
//   integers: C, D, E, F, G, N, P, X (X on the bits of the type's own width);  floats: C, E, F, G, N, P, R;
//   decimals: C, E, F, G, N, P, where "G" without a precision shows every digit, trailing zeros included.
// A float is first taken to 7 significant digits (9 for E with a precision above 6, G above 7 and R when 7 do not
// read back), a double to 15 (17 for E above 14, G above 15 and R when 15 do not read back), then rounded half away
// from zero at the place the format asks for, so "F10" pads with zeros.
// Any other format string is a custom one ("0.00", "#,##0", "0.###E+0", "#.##%", "0;(0);zero"): see
// CustomNumberFormat.h. A letter the type does not know fails with engine::FormatError.
namespace TorvaneInt::SmartVariables {

template <typename T>
std::string FormatNumber(T value, std::string_view format, const NumberFormatInfo& info);

// Fail with engine::FormatError on a text that is not a number and engine::OverflowError on a number out of
// range. A style with undefined bits, or a hex style mixed with other elements (for floats and decimals: any hex
// style), fails with engine::ArgumentError, in the Try forms too. Hex texts fill the type's own width, so "FF" is
// -1 as an int8_t. Decimals keep the places of the text: "12.50" has two.
template <typename T>
T ParseNumber(std::string_view text, NumberStyles style, const NumberFormatInfo& info);
// `result` holds the number, or zero when the text is none.
template <typename T>
bool TryParseNumber(std::string_view text, NumberStyles style, const NumberFormatInfo& info, T& result);

inline std::string FormatInt32(std::int32_t value, std::string_view format, const NumberFormatInfo& info) {
    return FormatNumber(value, format, info);
}
inline std::string FormatSingle(float value, std::string_view format, const NumberFormatInfo& info) {
    return FormatNumber(value, format, info);
}
inline std::int32_t ParseInt32(std::string_view text, NumberStyles style, const NumberFormatInfo& info) {
    return ParseNumber<std::int32_t>(text, style, info);
}
inline float ParseSingle(std::string_view text, NumberStyles style, const NumberFormatInfo& info) {
    return ParseNumber<float>(text, style, info);
}
inline bool TryParseInt32(std::string_view text, NumberStyles style, const NumberFormatInfo& info,
                          std::int32_t& result) {
    return TryParseNumber(text, style, info, result);
}
inline bool TryParseSingle(std::string_view text, NumberStyles style, const NumberFormatInfo& info, float& result) {
    return TryParseNumber(text, style, info, result);
}

// The float's 7 significant digits as a plain decimal text without exponent, e.g. "123456800" or "0.0000000001",
// for the conversion to a decimal. The value must be finite.
std::string SingleDecimalText(float value);
// The same with the double's 15 significant digits.
std::string DoubleDecimalText(double value);

// The text a value is scrambled as: its default text in the current culture, written without allocating, and read
// back with the type's default number style. Reads fail as the parse functions above do.
template <typename T>
struct TextForm;

template <>
struct TextForm<std::int32_t> {
    static constexpr std::size_t kCapacity = 16;
    static std::size_t Write(std::int32_t value, char* out);
    static std::int32_t Read(std::string_view text);
};

template <>
struct TextForm<float> {
    static constexpr std::size_t kCapacity = 24;
    static std::size_t Write(float value, char* out);
    static float Read(std::string_view text);
};

// The other integer types: decimal digits with the culture's negative sign.
template <typename T>
struct IntegerTextForm {
    static constexpr std::size_t kCapacity = 24;
    static std::size_t Write(T value, char* out);
    static T Read(std::string_view text);
};
template <>
struct TextForm<std::int8_t> : IntegerTextForm<std::int8_t> {};
template <>
struct TextForm<std::uint8_t> : IntegerTextForm<std::uint8_t> {};
template <>
struct TextForm<std::uint32_t> : IntegerTextForm<std::uint32_t> {};
template <>
struct TextForm<std::int64_t> : IntegerTextForm<std::int64_t> {};
template <>
struct TextForm<std::uint64_t> : IntegerTextForm<std::uint64_t> {};

// The shortest digits that read back as the same double ("0.1", "1E+20", "1.7976931348623157E+308"), so that every
// double, the largest included, reads back unchanged; not-a-number and the infinities as the culture names them.
// Reads take any double text, so the general format of 15 digits that values were once held in reads too.
template <>
struct TextForm<double> {
    static constexpr std::size_t kCapacity = 32;
    static std::size_t Write(double value, char* out);
    static double Read(std::string_view text);
};

// Every digit, so that the places read back.
template <>
struct TextForm<engine::Decimal> {
    static constexpr std::size_t kCapacity = 40;
    static std::size_t Write(const engine::Decimal& value, char* out);
    static engine::Decimal Read(std::string_view text);
};

// "True" or "False"; reads take either in any letter case, with white space around.
template <>
struct TextForm<bool> {
    static constexpr std::size_t kCapacity = 8;
    static std::size_t Write(bool value, char* out);
    static bool Read(std::string_view text);
};

// The character's UTF-8 bytes; a lone surrogate, which UTF-8 cannot carry, becomes U+FFFD. Reads take exactly
// one character of the basic plane and fail with engine::FormatError on anything else.
template <>
struct TextForm<char16_t> {
    static constexpr std::size_t kCapacity = 4;
    static std::size_t Write(char16_t value, char* out);
    static char16_t Read(std::string_view text);
};

// A text is its own text form, of any length.
template <>
struct TextForm<std::string> {
    static std::string Read(std::string_view text) { return std::string(text); }
};

}  // namespace TorvaneInt::SmartVariables
