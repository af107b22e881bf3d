#pragma once

#include <nlohmann/json.hpp>
#include <type_traits>

#include "core/values/ValuesJson.h"
#include "core/values/avar.h"
#include "platform/engine/Errors.h"

// The JSON form of a smart variable: {"SetAsSilent":false,"val":{"autoEncrypt":false,"serializeValue":5}}. The
// handlers are never written. Reading sets the two fields as deserialisation does, running no handler; the value
// then reads as zero, as a read scrambled value does (ValuesJson.h).
namespace TorvaneInt::SmartVariables {

struct VariableFields {
    template <class Json, class T>
    static void Write(Json& json, const avar<T>& variable) {
        json = Json::object();
        json["SetAsSilent"] = variable.SetAsSilent;
        json["val"] = variable.val;
    }

    // Throws engine::FormatError, and changes nothing, when the JSON does not fit.
    template <class Json, class T>
    static void Read(const Json& json, avar<T>& variable) {
        if (!json.is_object()) {
            throw engine::FormatError("a smart variable: expected {\"SetAsSilent\": ..., \"val\": ...}");
        }
        bool silent = false;
        T value{};
        if (const auto field = json.find("SetAsSilent"); field != json.end()) {
            if (!field->is_boolean()) {
                throw engine::FormatError("a smart variable: SetAsSilent: expected true or false");
            }
            silent = field->template get<bool>();
        }
        if (const auto field = json.find("val"); field != json.end()) {
            try {
                from_json(*field, value);
            } catch (const engine::FormatError& error) {
                throw engine::FormatError(std::string("a smart variable: val: ") + error.what());
            }
        }
        variable.SetAsSilent = silent;
        variable.val = value;
    }
};

}  // namespace TorvaneInt::SmartVariables

// Every smart variable, through the library's own serialiser: found by argument lookup, a serialiser would lose to the
// library's text conversion for a variable that converts to text (astring).
template <class V>
struct nlohmann::adl_serializer<V,
                                std::enable_if_t<std::is_base_of_v<TorvaneInt::SmartVariables::BaseVariableClass, V>>> {
    template <class Json>
    static void to_json(Json& json, const V& variable) {
        TorvaneInt::SmartVariables::VariableFields::Write(json, variable);
    }
    template <class Json>
    static void from_json(const Json& json, V& variable) {
        TorvaneInt::SmartVariables::VariableFields::Read(json, variable);
    }
};
