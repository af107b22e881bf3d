/*
 * Turns a JSON script into timed touch events and works out where the finger is at a given time.
 * Load reads the file and hands its text to Parse, where one Reader both parses the text and
 * checks its fields. Touches and swipes end up in the same event form, so later code need not tell
 * them apart.
 */
#include "platform/engine/view/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>

#include "platform/engine/Errors.h"
#include "platform/engine/JsonFieldReader.h"
#include "platform/engine/TextFile.h"

namespace engine {

namespace {

using Json = JsonFieldReader::Json;

// Reads a script keeping the field path of every value, so that an error points at the event and field.
class Reader : public JsonFieldReader {
public:
    using JsonFieldReader::JsonFieldReader;

    std::vector<InputScriptEvent> Read(const Json& root) const {
        ExpectObject(root, "", {"events"});
        const Json& list = Required(root, "", "events");
        if (!list.is_array()) {
            Fail("events", "expected an array");
        }
        std::vector<InputScriptEvent> events;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Events keep the script's order, with no sorting by time. The path grows on the way
            // down, as in "events[0].swipe.from[1]".
            events.push_back(ReadEvent(list[i], "events[" + std::to_string(i) + "]"));
        }
        return events;
    }

private:
    InputScriptEvent ReadEvent(const Json& value, const std::string& path) const {
        ExpectObject(value, path, {"time", "duration", "touch", "swipe"});
        InputScriptEvent event;
        event.time = NotNegative(Required(value, path, "time"), path + ".time");
        event.duration = NotNegative(Required(value, path, "duration"), path + ".duration");
        const bool touch = value.contains("touch");
        const bool swipe = value.contains("swipe");
        // Equal flags mean both or neither, and an event needs exactly one.
        if (touch == swipe) {
            Fail(path, touch ? "has both \"touch\" and \"swipe\"" : "needs \"touch\" or \"swipe\"");
        }
        if (touch) {
            // A touch is a swipe whose ends coincide, so PositionAt gives the same point
            // throughout.
            event.from = event.to = Point(value.at("touch"), path + ".touch");
        } else {
            const std::string at = path + ".swipe";
            const Json& ends = value.at("swipe");
            ExpectObject(ends, at, {"from", "to"});
            event.from = Point(Required(ends, at, "from"), at + ".from");
            event.to = Point(Required(ends, at, "to"), at + ".to");
        }
        return event;
    }

    static constexpr double LIMIT = 1e9;
    double NotNegative(const Json& value, const std::string& path) const {
        // The base's name is spelled out because this two-argument method hides it.
        return JsonFieldReader::NotNegative(value, path, LIMIT);
    }

    Vector2 Point(const Json& value, const std::string& path) const {
        if (!value.is_array() || value.size() != 2) {
            Fail(path, "expected [x, y] in pixels");
        }
        return {static_cast<float>(Number(value[0], path + "[0]", LIMIT)),
                static_cast<float>(Number(value[1], path + "[1]", LIMIT))};
    }
};

}  // namespace

Vector2 InputScriptEvent::PositionAt(double t) const {
    // Without a duration there is nothing to divide by: the position jumps from start to end at
    // the event's time.
    if (duration <= 0) {
        return t < time ? from : to;
    }
    // With time 2 and duration 4, t = 3 gives 0.25, so x from 100 to 300 is at 150. Clamping holds
    // the ends outside the event.
    const double along = std::clamp((t - time) / duration, 0.0, 1.0);
    return from + (to - from) * static_cast<float>(along);
}

InputScript InputScript::Parse(std::string_view jsonText, const std::string& sourceName) {
    Reader reader(sourceName);
    return InputScript(reader.Read(reader.Parse(jsonText)));
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    const std::string text = ReadTextFile(file, MAX_FILE_SIZE, "file");
    return Parse(text, file.generic_string());
}

double InputScript::Length() const {
    double length = 0;
    for (const InputScriptEvent& event : events_) {
        // Takes the latest end, not the last event's, since an earlier entry may run longer. An
        // empty script has length 0.
        length = std::max(length, event.end());
    }
    return length;
}

}  // namespace engine
