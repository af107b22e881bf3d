#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. Everything the engine reports (caught errors, damaged files, refused requests) goes here.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Replaces where lines go; an empty sink restores the default, "[warning] text" lines on stderr.
    static void SetSink(Sink sink);
};

std::string_view ToString(LogLevel level);

}  // namespace engine
