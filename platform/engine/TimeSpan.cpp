/*
 * Builds, adds and prints durations held as one signed 64-bit tick count. The From functions share
 * Interval, which rounds to whole milliseconds, while the constructors from parts go through
 * CheckedTicks and keep the exact sum. Every path that could leave the 64-bit range is tested
 * before a TimeSpan is made, so a result is either in range or an exception.
 */
#include "platform/engine/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/engine/Errors.h"

namespace engine {

namespace {

// The largest whole number of milliseconds whose tick count still fits: 922,337,203,685,477.
constexpr std::int64_t kMaxMilliseconds = std::numeric_limits<std::int64_t>::max() / TimeSpan::kTicksPerMillisecond;

TimeSpan Interval(double value, double millisecondsPerUnit) {
    if (std::isnan(value)) {
        throw ArgumentError("TimeSpan does not accept floating point Not-a-Number values.");
    }
    // Adding half a unit away from zero and letting the cast below truncate gives the rounding:
    // 2.5 ms becomes 3.0 and then 3, and -2.5 ms becomes -3.0 and then -3.
    const double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    // Tested before the cast, since converting an out-of-range double to an integer is undefined.
    // Infinities are caught here too.
    if (milliseconds > static_cast<double>(kMaxMilliseconds) || milliseconds < static_cast<double>(-kMaxMilliseconds)) {
        throw OverflowError("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(static_cast<std::int64_t>(milliseconds) * TimeSpan::kTicksPerMillisecond);
}

// The parts are summed in floating point so that large ones cannot wrap before this test; the
// biggest int number of days alone is far beyond 64-bit ticks.
std::int64_t CheckedTicks(long double ticks) {
    if (ticks > static_cast<long double>(std::numeric_limits<std::int64_t>::max()) ||
        ticks < static_cast<long double>(std::numeric_limits<std::int64_t>::min())) {
        throw ArgumentError("TimeSpan overflowed because the duration is too long.");
    }
    return static_cast<std::int64_t>(ticks);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}

// Parts need not lie in their usual ranges and may have mixed signs, as just their sum counts: 90
// minutes gives 01:30:00, and 1 day with -1 hours gives 23:00:00.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(CheckedTicks(
          static_cast<long double>(days) * kTicksPerDay + static_cast<long double>(hours) * kTicksPerHour +
          static_cast<long double>(minutes) * kTicksPerMinute + static_cast<long double>(seconds) * kTicksPerSecond +
          static_cast<long double>(milliseconds) * kTicksPerMillisecond)) {}

TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1'000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1.0);
}

std::string TimeSpan::ToString() const {
    // The smallest tick count has no positive counterpart; its magnitude is taken unsigned.
    const bool negative = ticks_ < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    const auto day = static_cast<std::uint64_t>(kTicksPerDay);
    const std::uint64_t days = magnitude / day;
    // The sign and days are split off first. For -864,015,000,000 ticks, days is 1 and rest is
    // 15,000,000, which prints as "-1.00:00:01.5000000".
    const std::uint64_t rest = magnitude % day;
    char text[48];
    int n = std::snprintf(text, sizeof text, "%s", negative ? "-" : "");
    if (days != 0) {
        n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "%llu.",
                           static_cast<unsigned long long>(days));
    }
    n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "%02llu:%02llu:%02llu",
                       static_cast<unsigned long long>(rest / kTicksPerHour),
                       static_cast<unsigned long long>(rest / kTicksPerMinute % 60),
                       static_cast<unsigned long long>(rest / kTicksPerSecond % 60));
    if (const std::uint64_t fraction = rest % kTicksPerSecond; fraction != 0) {
        std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), ".%07llu",
                      static_cast<unsigned long long>(fraction));
    }
    return text;
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    std::int64_t sum = 0;
    // Signed overflow is undefined in C++, so the builtin reports it instead of the sum being
    // inspected afterwards.
    if (__builtin_add_overflow(a.ticks_, b.ticks_, &sum)) {
        throw OverflowError("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(sum);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &difference)) {
        throw OverflowError("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(difference);
}

// Going through the checked subtraction makes negating the smallest tick count throw
// OverflowError, as it has no positive counterpart.
TimeSpan operator-(TimeSpan a) {
    return TimeSpan() - a;
}

}  // namespace engine
