#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/NumberText.h"
#include "core/values/ScrambledValue.h"
#include "platform/engine/DateTime.h"

// Date-time texts in the one culture the values know, the invariant one (see CultureInfo.h): month and day names
// in English, "MM/dd/yyyy HH:mm:ss" as the general pattern, 24-hour times.
//
// Format strings are a standard letter or a custom pattern:
//   d MM/dd/yyyy   D dddd, dd MMMM yyyy   f D with HH:mm   F D with HH:mm:ss   g MM/dd/yyyy HH:mm   G (default)
//   M m MMMM dd    O o yyyy-MM-ddTHH:mm:ss.fffffff   R r ddd, dd MMM yyyy HH:mm:ss GMT   s yyyy-MM-ddTHH:mm:ss
//   t HH:mm        T HH:mm:ss      u yyyy-MM-dd HH:mm:ssZ   U F of the universal time   Y y yyyy MMMM
// Custom patterns take d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy yyyyy, h hh H HH, m mm, s ss, f to fffffff,
// F to FFFFFFF, t tt, g gg, z zz zzz (the local offset), K (nothing: held date-times have no kind), ':' and '/',
// 'quoted' and "quoted" text, \c for the character c and %c for the one-letter pattern c. A standard letter the
// culture does not know fails with engine::FormatError.
//
// Local times are the process's time zone's.
namespace TorvaneInt::SmartVariables {

enum class DateTimeStyles : std::int32_t {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowInnerWhite = 4,
    AllowWhiteSpaces = AllowLeadingWhite | AllowTrailingWhite | AllowInnerWhite,
    NoCurrentDateDefault = 8,
    AdjustToUniversal = 16,
    AssumeLocal = 32,
    AssumeUniversal = 64,
    RoundtripKind = 128,
};

constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(DateTimeStyles styles, DateTimeStyles flag) {
    return (static_cast<std::int32_t>(styles) & static_cast<std::int32_t>(flag)) == static_cast<std::int32_t>(flag);
}

std::string FormatDateTime(const engine::DateTime& value, std::string_view format);

// The held value's text for each standard letter of `formats` (all of them when empty), in that order.
std::vector<std::string> DateTimeFormats(const engine::DateTime& value, std::string_view formats = {});

// Reads the invariant general and short forms ("06/15/2024 14:30:05", "6/15/2024 2:30 PM", "06/15/2024"), ISO
// forms ("2024-06-15T14:30:05.5", with "Z" or an offset, which is converted to local time unless `styles` asks
// for universal time or the round-trip kind), long forms with month names ("Saturday, 15 June 2024 14:30:05",
// "15 June 2024", "June 15"), the RFC 1123 form ("Sat, 15 Jun 2024 14:30:05 GMT") and a time alone, which takes
// today's date (0001-01-01 with NoCurrentDateDefault). Anything else fails with engine::FormatError.
engine::DateTime ParseDateTime(std::string_view text, DateTimeStyles styles = DateTimeStyles::AllowWhiteSpaces);
// `result` holds the date-time, or MinValue when the text is none.
bool TryParseDateTime(std::string_view text, DateTimeStyles styles, engine::DateTime& result);

// The held kind is always unspecified: ToLocalTime takes the value as universal time, ToUniversalTime as local.
engine::DateTime ToLocalTime(const engine::DateTime& value);
engine::DateTime ToUniversalTime(const engine::DateTime& value);
// Ticks since 1601-01-01 of the universal time (ToFileTime) or of the value itself (ToFileTimeUtc); earlier
// values fail with engine::ArgumentError.
std::int64_t ToFileTime(const engine::DateTime& value);
std::int64_t ToFileTimeUtc(const engine::DateTime& value);
// Days since 1899-12-30 with the time as the fraction; dates before 0100-01-01 fail with engine::OverflowError.
double ToOADate(const engine::DateTime& value);

// The general pattern, whole seconds only.
template <>
struct TextForm<engine::DateTime> {
    static constexpr std::size_t kCapacity = 24;
    static std::size_t Write(const engine::DateTime& value, char* out);
    static engine::DateTime Read(std::string_view text);
};

template <>
struct SerializedCopy<engine::DateTime> {
    using Type = std::string;
    static std::string From(const engine::DateTime& value) { return FormatDateTime(value, "G"); }
};

}  // namespace TorvaneInt::SmartVariables
