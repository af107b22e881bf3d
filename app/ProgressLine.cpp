#include "app/ProgressLine.h"

#include <algorithm>
#include <cstdio>

namespace karvold_app {

namespace {

// With the counts and times after it the line stays within a terminal of 80 columns.
constexpr int BAR_WIDTH = 20;

}  // namespace

std::string Clock(double seconds) {
    const long whole = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

std::string ProgressLine(double fraction, std::string_view counts, double elapsedSeconds) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    // A whole share of the work (3 of 10) fills its whole share of the bar, whatever the division rounded.
    const int filled = static_cast<int>(fraction * BAR_WIDTH + 1e-9);
    // Appended piece by piece: a literal put before a temporary string sets off GCC 12's false -Wrestrict.
    std::string line(1, '[');
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(BAR_WIDTH - filled), '.');
    line += "] ";
    line += counts;
    line += ", ";
    line += Clock(elapsedSeconds);
    line += " elapsed";
    if (fraction > 0 && fraction < 1) {
        line += ", about ";
        line += Clock(elapsedSeconds / fraction * (1 - fraction));
        line += " left";
    }
    return line;
}

void DrawProgressLine(const std::string& line, bool last) {
    // Drawn over the last line, whose end is cleared (ESC [ K): the estimate may have made it longer.
    std::fprintf(stderr, "\r%s\033[K", line.c_str());
    if (last)
        std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

}  // namespace karvold_app
