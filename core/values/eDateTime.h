#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/CultureInfo.h"
#include "core/values/DateTimeText.h"
#include "core/values/ScrambledValue.h"
#include "core/values/TypeValue.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/TimeSpan.h"

namespace TorvaneInt::SmartVariables {

// A date-time kept scrambled in memory as its general text ("MM/dd/yyyy HH:mm:ss"), so the held value keeps whole
// seconds only and has no kind. Its serialisation copy is that text. Every operation returns a new value or a
// plain result; the held value never changes. There is no comparison, ordering or hash.
class eDateTime : public ScrambledValue<engine::DateTime> {
public:
    static inline const engine::DateTime MaxValue = engine::DateTime::MaxValue();
    static inline const engine::DateTime MinValue = engine::DateTime::MinValue();

    // Zero-initialised: reads 0001-01-01 00:00:00 without touching the scrambler.
    eDateTime() = default;
    eDateTime(const engine::DateTime& value) : eDateTime(value, false) {}  // NOLINT(google-explicit-constructor)
    eDateTime(const engine::DateTime& value, bool allowAutoEncrypt) : ScrambledValue(value, allowAutoEncrypt) {}
    // A missing or empty text gives 0001-01-01 00:00:00.
    eDateTime(std::string_view text, TypeValue type) : ScrambledValue(text, type) {}

    operator engine::DateTime() const { return Get(); }  // NOLINT(google-explicit-constructor)

    // A result beyond MinValue..MaxValue fails with engine::ArgumentError; see engine::DateTime.
    eDateTime Add(engine::TimeSpan span) const { return Get().Add(span); }
    eDateTime AddDays(double value) const { return Get().AddDays(value); }
    eDateTime AddHours(double value) const { return Get().AddHours(value); }
    eDateTime AddMilliseconds(double value) const { return Get().AddMilliseconds(value); }
    eDateTime AddMinutes(double value) const { return Get().AddMinutes(value); }
    eDateTime AddSeconds(double value) const { return Get().AddSeconds(value); }
    eDateTime AddMonths(std::int32_t months) const { return Get().AddMonths(months); }
    eDateTime AddYears(std::int32_t years) const { return Get().AddYears(years); }
    eDateTime AddTicks(std::int64_t ticks) const { return Get().AddTicks(ticks); }
    engine::TimeSpan Subtract(const engine::DateTime& other) const { return Get() - other; }
    eDateTime Subtract(engine::TimeSpan span) const { return Get() - span; }

    // The ticks; the kind bits are those of an unspecified kind, zero.
    std::int64_t ToBinary() const { return Get().Ticks(); }
    std::int64_t ToFileTime() const { return SmartVariables::ToFileTime(Get()); }
    std::int64_t ToFileTimeUtc() const { return SmartVariables::ToFileTimeUtc(Get()); }
    engine::DateTime ToLocalTime() const { return SmartVariables::ToLocalTime(Get()); }
    engine::DateTime ToUniversalTime() const { return SmartVariables::ToUniversalTime(Get()); }
    double ToOADate() const { return SmartVariables::ToOADate(Get()); }
    std::string ToLongDateString() const { return FormatDateTime(Get(), "D"); }
    std::string ToLongTimeString() const { return FormatDateTime(Get(), "T"); }
    std::string ToShortDateString() const { return FormatDateTime(Get(), "d"); }
    std::string ToShortTimeString() const { return FormatDateTime(Get(), "t"); }
    std::vector<std::string> GetDateTimeFormats() const { return DateTimeFormats(Get()); }
    std::vector<std::string> GetDateTimeFormats(char format) const {
        return DateTimeFormats(Get(), std::string_view(&format, 1));
    }
    std::vector<std::string> GetDateTimeFormats(const IFormatProvider&) const { return GetDateTimeFormats(); }
    std::vector<std::string> GetDateTimeFormats(char format, const IFormatProvider&) const {
        return GetDateTimeFormats(format);
    }

    // See DateTimeText.h for the formats; the provider's culture is the invariant one.
    std::string ToString() const { return FormatDateTime(Get(), "G"); }
    std::string ToString(std::string_view format) const { return FormatDateTime(Get(), format); }
    std::string ToString(const IFormatProvider&) const { return ToString(); }
    std::string ToString(std::string_view format, const IFormatProvider&) const { return ToString(format); }

    // A new value (automatic encryption off) holding the parsed date-time; see ParseDateTime for the forms. Fails
    // with engine::FormatError.
    static eDateTime Parse(std::string_view text, const IFormatProvider& provider);
    static eDateTime Parse(std::string_view text, const IFormatProvider& provider, DateTimeStyles styles);
    // `result` holds the parsed date-time, or MinValue when parsing fails.
    static bool TryParse(std::string_view text, const IFormatProvider& provider, DateTimeStyles styles,
                         eDateTime& result);
    static bool TryParse(std::string_view text, eDateTime& result);

    friend eDateTime operator+(const eDateTime& at, engine::TimeSpan span) { return at.Add(span); }
    friend eDateTime operator-(const eDateTime& at, engine::TimeSpan span) { return at.Subtract(span); }
    friend engine::TimeSpan operator-(const eDateTime& a, const engine::DateTime& b) { return a.Subtract(b); }
    friend engine::TimeSpan operator-(const eDateTime& a, const eDateTime& b) { return a.Subtract(b.Get()); }
    friend engine::TimeSpan operator-(const engine::DateTime& a, const eDateTime& b) { return a - b.Get(); }
};

}  // namespace TorvaneInt::SmartVariables
