/*
 * Builds a log line by appending its parts, without a newline at the end: the callers add that.
 */
#include "app/FrameLog.h"

namespace karvold_app {

std::string FrameLogLine(std::int64_t frame, engine::LogLevel level, std::string_view text) {
    std::string line = "frame ";
    line += std::to_string(frame);
    line += " [";
    line += engine::ToString(level);
    line += "] ";
    line += text;
    return line;
}

}  // namespace karvold_app
