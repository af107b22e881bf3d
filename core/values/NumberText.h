#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/values/CultureInfo.h"
#include "core/values/NumberStyles.h"

// Number texts as the runtime's Int32 and Single formatting and parsing give them.
//
// Format strings are a letter with an optional precision of 0 to 99; an empty format is "G".
//   integers: C, D, E, F, G, N, P, X;  floats: C, E, F, G, N, P, R.
// A float is first taken to 7 significant digits (9 for E with a precision above 6, G above 7 and R when 7 do not
// read back), then rounded half away from zero at the place the format asks for, so "F10" pads with zeros.
// Custom format strings ("0.00", "#,##0") are not supported and fail with engine::NotSupportedError; a letter the
// type does not know fails with engine::FormatError.
namespace TorvaneInt::SmartVariables {

std::string FormatInt32(std::int32_t value, std::string_view format, const NumberFormatInfo& info);
std::string FormatSingle(float value, std::string_view format, const NumberFormatInfo& info);

// Fail with engine::FormatError on a text that is not a number and engine::OverflowError on a number out of
// range. A style with undefined bits, or a hex style mixed with other elements (for floats: any hex style), fails
// with engine::ArgumentError, in the Try forms too.
std::int32_t ParseInt32(std::string_view text, NumberStyles style, const NumberFormatInfo& info);
float ParseSingle(std::string_view text, NumberStyles style, const NumberFormatInfo& info);
bool TryParseInt32(std::string_view text, NumberStyles style, const NumberFormatInfo& info, std::int32_t& result);
bool TryParseSingle(std::string_view text, NumberStyles style, const NumberFormatInfo& info, float& result);

// The float's 7 significant digits as a plain decimal text without exponent, e.g. "123456800" or "0.0000000001",
// for the conversion to a decimal. The value must be finite.
std::string SingleDecimalText(float value);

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

}  // namespace TorvaneInt::SmartVariables
