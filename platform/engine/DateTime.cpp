/*
 * Converts between calendar fields and a count of ticks since 0001-01-01 00:00, using Gregorian
 * leap year rules throughout. The constructor turns checked fields into ticks, DatePart splits
 * them back into year, month and day, and the time getters divide and take remainders. Additions
 * return a new value: the fractional ones meet in AddTicks, years go through AddMonths, and a
 * result out of range throws ArgumentError.
 */
#include "platform/engine/DateTime.h"

#include <algorithm>

#include "platform/engine/Errors.h"

namespace engine {

namespace {

constexpr std::int64_t kTicksPerDay = DateTime::kTicksPerSecond * 86'400;
// 400 years hold 97 leap days: 400 * 365 + 97 = 146097. A century without its 400th year holds 24,
// and four years with a leap year hold 1.
constexpr int kDaysPer400Years = 146'097;
constexpr int kDaysPer100Years = 36'524;
constexpr int kDaysPer4Years = 1'461;
constexpr int kDaysPerYear = 365;

// Days before each month, for common and for leap years.
constexpr int kDaysBeforeMonth[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                         {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

}  // namespace

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        throw ArgumentError("Year or month is out of range.");
    }
    const int(&before)[13] = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
    // The thirteenth entry lets December work like the other months: 365 - 334 = 31.
    return before[month] - before[month - 1];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        throw ArgumentError("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    const int(&before)[13] = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
    if (day < 1 || day > before[month] - before[month - 1]) {
        throw ArgumentError("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw ArgumentError("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    const int y = year - 1;
    // Days before the date: 365 for each full year, their leap days, then the days of this year.
    // For 2000-03-01, y is 1999 and the sum is 729635 + 499 - 19 + 4 + 60 + 1 - 1 = 730179.
    const std::int64_t days = std::int64_t{y} * kDaysPerYear + y / 4 - y / 100 + y / 400 + before[month - 1] + day - 1;
    ticks_ = days * kTicksPerDay + (std::int64_t{hour} * 3600 + minute * 60 + second) * kTicksPerSecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks) {
        throw ArgumentError("Ticks must be between DateTime::MinValue and DateTime::MaxValue.", "ticks");
    }
    DateTime result;
    result.ticks_ = ticks;
    return result;
}

// Reverses the constructor's day count by taking off whole cycles, with n holding the days left.
// Day 730179 splits into 4, 3, 24 and 3 cycles, which makes year 2000, and the remaining n = 60 is
// March 1.
DateTime::YearMonthDay DateTime::DatePart() const {
    int n = static_cast<int>(ticks_ / kTicksPerDay);
    const int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    // The last day of a 400-year (or 4-year) cycle belongs to its fourth century (or year), not to a fifth one.
    int y100 = n / kDaysPer100Years;
    // Day 146096 is 0400-12-31, yet 146096 / 36524 is 4; uncapped, it would come out as
    // 0401-01-01.
    if (y100 == 4) {
        y100 = 3;
    }
    n -= y100 * kDaysPer100Years;
    const int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / kDaysPerYear;
    if (y1 == 4) {
        y1 = 3;
    }
    n -= y1 * kDaysPerYear;
    const int year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    const int(&before)[13] = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
    int month = 1;
    // n is below the year's length, held in before[12], so the loop stops at December at the
    // latest.
    while (n >= before[month]) {
        ++month;
    }
    return {year, month, n - before[month - 1] + 1};
}

int DateTime::Year() const {
    return DatePart().year;
}
int DateTime::Month() const {
    return DatePart().month;
}
int DateTime::Day() const {
    return DatePart().day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / (kTicksPerSecond * 3600) % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / (kTicksPerSecond * 60) % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}

int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000);
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const YearMonthDay date = DatePart();
    return kDaysBeforeMonth[IsLeapYear(date.year) ? 1 : 0][date.month - 1] + date.day;
}

DateTime DateTime::Date() const {
    return FromTicks(ticks_ - ticks_ % kTicksPerDay);
}

TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks_ % kTicksPerDay);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Comparing against the room left on each side avoids overflow, since the sum is formed only
    // once it is known to fit.
    if (ticks > kMaxTicks - ticks_ || ticks < -ticks_) {
        throw ArgumentError("The added or subtracted value results in an un-representable DateTime.", "value");
    }
    return FromTicks(ticks_ + ticks);
}

namespace {

DateTime AddScaled(const DateTime& at, double value, double millisecondsPerUnit) {
    constexpr double kMaxMilliseconds = 315'537'897'600'000.0;
    // The cast below truncates, so adding half a unit away from zero rounds to whole milliseconds:
    // 1.5 becomes 2, -1.5 becomes -2, and 0.4 adds nothing.
    const double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    // Written as a negated range so that NaN throws too; casting NaN or a value too large for the
    // integer would be undefined.
    if (!(milliseconds > -kMaxMilliseconds && milliseconds < kMaxMilliseconds)) {
        throw ArgumentError("Value to add was out of range.", "value");
    }
    return at.AddTicks(static_cast<std::int64_t>(milliseconds) * TimeSpan::kTicksPerMillisecond);
}

}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddScaled(*this, value, 1.0);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddScaled(*this, value, 1'000.0);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddScaled(*this, value, 60'000.0);
}
DateTime DateTime::AddHours(double value) const {
    return AddScaled(*this, value, 3'600'000.0);
}
DateTime DateTime::AddDays(double value) const {
    return AddScaled(*this, value, 86'400'000.0);
}

DateTime DateTime::AddMonths(int months) const {
    // Also keeps the month arithmetic below well inside int.
    if (months < -120'000 || months > 120'000) {
        throw ArgumentError("Months value must be between +/-120000.", "months");
    }
    const YearMonthDay date = DatePart();
    // Months counted from January of date.year, negative for earlier years. Integer division
    // rounds toward zero, so the - 11 makes it round down: January minus one month has index -1,
    // which gives the previous year and month 12.
    const int index = date.month - 1 + months;
    int year = date.year + (index >= 0 ? index / 12 : (index - 11) / 12);
    const int month = (index % 12 + 12) % 12 + 1;
    if (year < 1 || year > 9999) {
        throw ArgumentError("The added or subtracted value results in an un-representable DateTime.", "months");
    }
    // A day the target month lacks becomes its last day: January 31 plus one month is February 28
    // or 29. Subtracting the month again therefore need not restore the date.
    const int day = std::min(date.day, DaysInMonth(year, month));
    return FromTicks(DateTime(year, month, day).ticks_ + ticks_ % kTicksPerDay);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10'000 || years > 10'000) {
        throw ArgumentError("Years value must be between +/-10000.", "years");
    }
    // The check above keeps the product within the limit of AddMonths, 10000 * 12 = 120000.
    // February 29 plus one year becomes February 28.
    return AddMonths(years * 12);
}

}  // namespace engine
