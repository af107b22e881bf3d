#pragma once

#include <nlohmann/json.hpp>

#include "core/values/efloat.h"
#include "core/values/eint.h"

// The JSON form of the scrambled values: only `autoEncrypt` and `serializeValue`, in this order, for example
// {"autoEncrypt":false,"serializeValue":5}. The halves and the fixed-key text are never written.
//
// Reading sets those two fields alone, as the engine's deserialisation does: the halves and the fixed-key text come
// back empty, so the value reads as zero whatever `serializeValue` holds (OnAfterDeserialize does nothing).
// A missing field keeps its default. Non-finite floats are written as null and do not read back.
namespace TorvaneInt::SmartVariables {

struct SerializedForm {
    template <typename Json, typename T>
    static void Write(Json& json, const ScrambledValue<T>& value) {
        json = Json::object();
        json["autoEncrypt"] = value.autoEncrypt;
        json["serializeValue"] = value.serializeValue;
    }

    template <typename Json, typename T>
    static void Read(const Json& json, ScrambledValue<T>& value) {
        value.a.clear();
        value.b.clear();
        value.encryptedValue.clear();
        value.autoEncrypt = false;
        value.serializeValue = T{};
        if (const auto field = json.find("autoEncrypt"); field != json.end()) {
            field->get_to(value.autoEncrypt);
        }
        if (const auto field = json.find("serializeValue"); field != json.end()) {
            field->get_to(value.serializeValue);
        }
    }
};

inline void to_json(nlohmann::json& json, const eint& value) {
    SerializedForm::Write(json, value);
}
inline void from_json(const nlohmann::json& json, eint& value) {
    SerializedForm::Read(json, value);
}
inline void to_json(nlohmann::ordered_json& json, const eint& value) {
    SerializedForm::Write(json, value);
}
inline void from_json(const nlohmann::ordered_json& json, eint& value) {
    SerializedForm::Read(json, value);
}

inline void to_json(nlohmann::json& json, const efloat& value) {
    SerializedForm::Write(json, value);
}
inline void from_json(const nlohmann::json& json, efloat& value) {
    SerializedForm::Read(json, value);
}
inline void to_json(nlohmann::ordered_json& json, const efloat& value) {
    SerializedForm::Write(json, value);
}
inline void from_json(const nlohmann::ordered_json& json, efloat& value) {
    SerializedForm::Read(json, value);
}

}  // namespace TorvaneInt::SmartVariables
