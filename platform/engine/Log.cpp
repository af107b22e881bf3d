/*
 * Passes each log line to the one installed sink, or to stderr while none is set.
 */
#include "platform/engine/Log.h"

#include <iostream>

namespace engine {

namespace {
Log::Sink& CurrentSink() {
    // Built on first use, so logging works even during static initialisation.
    static Log::Sink sink;
    return sink;
}
}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum.
    return "log";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (const Sink& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    std::cerr << '[' << ToString(level) << "] " << text << '\n';
}

void Log::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

}  // namespace engine
