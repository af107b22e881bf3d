#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

// One finger of a script: down from `time` for `duration` seconds, moving at a steady pace from `from` to `to`
// (a touch that holds still has both equal).
struct InputScriptEvent {
    double time = 0;
    double duration = 0;
    Vector2 from;
    Vector2 to;

    double end() const { return time + duration; }
    // Where the finger is at script time t; before the start at `from`, after the end at `to`.
    Vector2 PositionAt(double t) const;
};

// Timed touches and swipes for headless runs. The format is described in README.md next to this header.
class InputScript {
public:
    // 16 MiB: a script of hundreds of thousands of events; a larger file is refused before it is parsed.
    static constexpr std::size_t MAX_FILE_SIZE = 16 * 1024 * 1024;

    InputScript() = default;
    explicit InputScript(std::vector<InputScriptEvent> events) : events_(std::move(events)) {}

    // Bad content throws FormatError "<sourceName>: <field path>: <problem>", e.g.
    // "battle.input.json: events[2].duration: must not be negative".
    static InputScript Parse(std::string_view jsonText, const std::string& sourceName);
    // As Parse, named after the file; a file that cannot be read or is larger than MAX_FILE_SIZE throws
    // ArgumentError naming it.
    static InputScript Load(const std::filesystem::path& file);

    // In file order.
    const std::vector<InputScriptEvent>& Events() const { return events_; }
    // The script time at which the last finger lifts; 0 for an empty script.
    double Length() const;

private:
    std::vector<InputScriptEvent> events_;
};

}  // namespace engine
