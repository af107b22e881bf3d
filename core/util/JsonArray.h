#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/storage/JsonRecord.h"

namespace TorvaneInt::Extensions {

// JSON for bare arrays, which the record serialisation cannot take on their own: the array travels wrapped in a
// record with one field, {"Items":[1,2]}. Elements may be anything a plain record field may be (JsonRecord.h).
class JsonArray {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    // FormatError when a text element is not valid UTF-8.
    template <class T>
    static std::string ToJson(std::span<const T> array, bool prettyPrint = false) {
        return engine::JsonRecord::ToJson(Wrapper<T>{std::vector<T>(array.begin(), array.end())}, prettyPrint);
    }
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        return ToJson(std::span<const T>(array), prettyPrint);
    }

    // No array when the text has no "Items". FormatError when the text is not JSON or an element does not fit; the
    // message names the element, e.g. "Items.1: expected an integer from -2147483648 to 2147483647".
    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view json) {
        engine::JsonRecord::Reader reader(json);
        std::vector<T> items;
        if (!engine::JsonRecord::ReadField(reader, "Items", items)) {
            return std::nullopt;
        }
        return items;
    }
};

template <class T, class Visit>
void KarvoldJsonFields(const JsonArray::Wrapper<T>& wrapper, Visit&& visit) {
    visit("Items", wrapper.Items);
}
template <class T, class Visit>
void KarvoldJsonFields(JsonArray::Wrapper<T>& wrapper, Visit&& visit) {
    visit("Items", wrapper.Items);
}

}  // namespace TorvaneInt::Extensions
