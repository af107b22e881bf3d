#pragma once

#include <string>
#include <string_view>

namespace karvold_app {

// The progress line of long work on a terminal, e.g. "[#####...............] 12/200 runs, 0:35 elapsed, about 9:10
// left": the bar filled to `fraction` (0 to 1) of the work, the counts as the caller words them, and an estimate of
// the time left from the time taken so far, none before any work is done or once all is.
std::string ProgressLine(double fraction, std::string_view counts, double elapsedSeconds);

// Draws the line on stderr over the last one; `last` ends it, so that what is written next starts a line of its own.
void DrawProgressLine(const std::string& line, bool last);

// "m:ss", minutes running on past 59.
std::string Clock(double seconds);

}  // namespace karvold_app
