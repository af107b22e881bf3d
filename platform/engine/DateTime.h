#pragma once

#include <compare>
#include <cstdint>

#include "platform/engine/TimeSpan.h"

namespace engine {

// A calendar date and time: ticks of 100 ns since 0001-01-01 00:00:00 in the proleptic Gregorian calendar, up to
// 9999-12-31 23:59:59.9999999. No time zone is attached.
class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // 0001-01-01 00:00:00.
    constexpr DateTime() = default;
    // Parts out of range (month 13, February 29 of a common year, hour 24...) fail with ArgumentError.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Ticks outside 0..kMaxTicks fail with ArgumentError naming "ticks".
    static DateTime FromTicks(std::int64_t ticks);
    static constexpr DateTime MinValue() { return DateTime(); }
    // The engine's UTC clock. A headless engine's follows its virtual clock: the game time since start-up after
    // EngineOptions::virtualClockStart, so that a headless run reads the same instants every time. Otherwise (a
    // window, or no engine at all) it is the system clock.
    static DateTime UtcNow();
    static DateTime MaxValue() { return FromTicks(kMaxTicks); }

    std::int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 for Sunday to 6 for Saturday.
    int DayOfWeek() const;
    // 1 to 366.
    int DayOfYear() const;
    // The same day at midnight, and the time since then.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    static bool IsLeapYear(int year);
    // A year beyond 1..9999 or a month beyond 1..12 fails with ArgumentError.
    static int DaysInMonth(int year, int month);

    // New date-times; a result beyond MinValue..MaxValue fails with ArgumentError. The double amounts are rounded
    // to whole milliseconds, halves away from zero. AddMonths keeps the day when the month has it and takes the
    // month's last day otherwise.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // months within -120000..120000, years within -10000..10000.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    friend DateTime operator+(DateTime at, TimeSpan span) { return at.Add(span); }
    friend DateTime operator-(DateTime at, TimeSpan span) { return at.AddTicks(-span.Ticks()); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }

    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend std::strong_ordering operator<=>(const DateTime&, const DateTime&) = default;

private:
    struct YearMonthDay {
        int year, month, day;
    };
    YearMonthDay DatePart() const;

    std::int64_t ticks_ = 0;
};

}  // namespace engine
