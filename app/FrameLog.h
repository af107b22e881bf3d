#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Log.h"

namespace karvold_app {

// A log line as a run of the game writes it, its frame first, so that two runs can be compared frame for frame:
// "frame 987 [info] battle finished: Victory".
std::string FrameLogLine(std::int64_t frame, engine::LogLevel level, std::string_view text);

// Sends the log's lines to `sink` while it lives; then they go where they went before a sink was set, so that no line
// reaches a sink whose run has ended.
class ScopedLogSink {
public:
    explicit ScopedLogSink(engine::Log::Sink sink) { engine::Log::SetSink(std::move(sink)); }
    ~ScopedLogSink() { engine::Log::SetSink({}); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;
};

}  // namespace karvold_app
