/*
 * Turns a count of seconds into clock text by whole-number division, after refusing values that
 * the conversion to an integer could not take.
 */
#include "ui/framework/TimeString.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/engine/Errors.h"

namespace TorvaneInt::UI {

namespace {
// Below 2^63, so that the whole seconds fit a signed 64-bit count.
constexpr double kMaxSeconds = 9.2e18;
}  // namespace

// Widening to double is exact, so both overloads share one check and one format.
std::string TimeString::Get(float seconds, bool bold) {
    return Get(static_cast<double>(seconds), bold);
}

std::string TimeString::Get(double seconds, bool bold) {
    if (!std::isfinite(seconds) || seconds < 0 || seconds >= kMaxSeconds)
        throw engine::ArgumentError("a clock text needs a finite number of seconds from 0 on", "seconds");
    // The cast drops the fraction: 3725.9 becomes 3725, which splits into 1 hour, 125 / 60 = 2
    // minutes and 5 seconds, "1:02:05".
    const auto whole = static_cast<std::int64_t>(seconds);
    const std::int64_t hours = whole / 3600;
    const auto rest = static_cast<long long>(whole % 60);
    char text[48];
    if (hours == 0)
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(whole / 60), rest);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(whole % 3600 / 60), rest);
    return bold ? "[b]" + std::string(text) + "[/b]" : std::string(text);
}

}  // namespace TorvaneInt::UI
