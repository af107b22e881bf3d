#include "platform/engine/view/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/engine/Errors.h"
#include "platform/engine/TextFile.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Reads a script keeping the field path of every value, so that an error points at the event and field.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    std::vector<InputScriptEvent> Read(const Json& root) const {
        ExpectObject(root, "", {"events"});
        const Json& list = Required(root, "", "events");
        if (!list.is_array()) {
            Fail("events", "expected an array");
        }
        std::vector<InputScriptEvent> events;
        for (std::size_t i = 0; i < list.size(); ++i) {
            events.push_back(ReadEvent(list[i], "events[" + std::to_string(i) + "]"));
        }
        return events;
    }

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        throw FormatError(path.empty() ? source_ + ": " + problem : source_ + ": " + path + ": " + problem);
    }

private:
    InputScriptEvent ReadEvent(const Json& value, const std::string& path) const {
        ExpectObject(value, path, {"time", "duration", "touch", "swipe"});
        InputScriptEvent event;
        event.time = NotNegative(Required(value, path, "time"), path + ".time");
        event.duration = NotNegative(Required(value, path, "duration"), path + ".duration");
        const bool touch = value.contains("touch");
        const bool swipe = value.contains("swipe");
        if (touch == swipe) {
            Fail(path, touch ? "has both \"touch\" and \"swipe\"" : "needs \"touch\" or \"swipe\"");
        }
        if (touch) {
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

    // Unknown fields are refused: a misspelt field would otherwise silently fall back to its default.
    void ExpectObject(const Json& value, const std::string& path,
                      std::initializer_list<std::string_view> fields) const {
        if (!value.is_object()) {
            Fail(path, "expected an object");
        }
        for (const auto& item : value.items()) {
            if (std::find(fields.begin(), fields.end(), item.key()) == fields.end()) {
                Fail(path.empty() ? item.key() : path + "." + item.key(), "unknown field");
            }
        }
    }

    const Json& Required(const Json& object, const std::string& path, std::string_view key) const {
        const auto it = object.find(key);
        if (it == object.end()) {
            Fail(path.empty() ? std::string(key) : path + "." + std::string(key), "is missing");
        }
        return *it;
    }

    double Number(const Json& value, const std::string& path) const {
        if (!value.is_number()) {
            Fail(path, "expected a number");
        }
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::abs(number) > 1e9) {
            Fail(path, "is out of range");
        }
        return number;
    }

    double NotNegative(const Json& value, const std::string& path) const {
        const double number = Number(value, path);
        if (number < 0) {
            Fail(path, "must not be negative");
        }
        return number;
    }

    Vector2 Point(const Json& value, const std::string& path) const {
        if (!value.is_array() || value.size() != 2) {
            Fail(path, "expected [x, y] in pixels");
        }
        return {static_cast<float>(Number(value[0], path + "[0]")), static_cast<float>(Number(value[1], path + "[1]"))};
    }

    std::string source_;
};

}  // namespace

Vector2 InputScriptEvent::PositionAt(double t) const {
    if (duration <= 0) {
        return t < time ? from : to;
    }
    const double along = std::clamp((t - time) / duration, 0.0, 1.0);
    return from + (to - from) * static_cast<float>(along);
}

InputScript InputScript::Parse(std::string_view jsonText, const std::string& sourceName) {
    Reader reader(sourceName);
    Json root;
    try {
        root = Json::parse(jsonText);
    } catch (const Json::parse_error& e) {
        reader.Fail("", "not valid JSON (at byte " + std::to_string(e.byte) + ")");
    }
    return InputScript(reader.Read(root));
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    const std::string text = ReadTextFile(file, "file");
    return Parse(text, file.generic_string());
}

double InputScript::Length() const {
    double length = 0;
    for (const InputScriptEvent& event : events_) {
        length = std::max(length, event.end());
    }
    return length;
}

}  // namespace engine
