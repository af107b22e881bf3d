#include "platform/engine/DateTime.h"

#include "platform/engine/Errors.h"

namespace engine {

namespace {

constexpr std::int64_t kTicksPerDay = DateTime::kTicksPerSecond * 86'400;
constexpr int kDaysPer400Years = 146'097;
constexpr int kDaysPer100Years = 36'524;
constexpr int kDaysPer4Years = 1'461;
constexpr int kDaysPerYear = 365;

// Days before each month, for common and for leap years.
constexpr int kDaysBeforeMonth[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                         {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

}  // namespace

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

DateTime::Date DateTime::DatePart() const {
    int n = static_cast<int>(ticks_ / kTicksPerDay);
    const int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    // The last day of a 400-year (or 4-year) cycle belongs to its fourth century (or year), not to a fifth one.
    int y100 = n / kDaysPer100Years;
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

}  // namespace engine
