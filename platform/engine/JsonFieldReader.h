#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/engine/Errors.h"
#include "platform/engine/JsonParse.h"

namespace engine {

// The common ground of the engine's small JSON readers (animation controllers, input scripts): every value is read
// with its field path, so a FormatError can say "<source>: events[1].duration: must not be negative".
// For use inside .cpp files only: it is the one place that lets the JSON library through.
class JsonFieldReader {
public:
    using Json = nlohmann::json;

    explicit JsonFieldReader(std::string source) : source_(std::move(source)) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        throw FormatError(path.empty() ? source_ + ": " + problem : source_ + ": " + path + ": " + problem);
    }

    // FormatError "<source>: bad JSON at line 3, column 5: ..." for text that is not JSON or nests too deep.
    Json Parse(std::string_view text) const { return ParseJsonTextOrThrow<Json>(text, source_); }

    static std::string Join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    static std::string Item(const std::string& path, std::size_t index) {
        return path + "[" + std::to_string(index) + "]";
    }
    static const Json* Find(const Json& object, std::string_view key) {
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    // Unknown fields are refused: a misspelt field would otherwise silently fall back to its default.
    void ExpectObject(const Json& value, const std::string& path,
                      std::initializer_list<std::string_view> fields) const {
        if (!value.is_object())
            Fail(path, "expected an object");
        for (const auto& item : value.items())
            if (std::find(fields.begin(), fields.end(), item.key()) == fields.end())
                Fail(Join(path, item.key()), "unknown field");
    }

    const Json& Required(const Json& object, const std::string& path, std::string_view key) const {
        const Json* value = Find(object, key);
        if (value == nullptr)
            Fail(Join(path, key), "is missing");
        return *value;
    }

    std::string String(const Json& value, const std::string& path) const {
        if (!value.is_string())
            Fail(path, "expected a string");
        return value.get<std::string>();
    }

    // A finite number no larger than `limit` either way. The parser refuses numbers beyond the range of a double.
    double Number(const Json& value, const std::string& path, double limit) const {
        if (!value.is_number())
            Fail(path, "expected a number");
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::abs(number) > limit)
            Fail(path, "is out of range");
        return number;
    }
    double NotNegative(const Json& value, const std::string& path, double limit) const {
        const double number = Number(value, path, limit);
        if (number < 0)
            Fail(path, "must not be negative");
        return number;
    }

private:
    std::string source_;
};

}  // namespace engine
