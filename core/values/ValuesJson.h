#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "core/values/efloat.h"
#include "core/values/eint.h"
#include "platform/engine/Errors.h"

// The JSON form of the scrambled values: only `autoEncrypt` and `serializeValue`, in this order, for example
// {"autoEncrypt":false,"serializeValue":5}. The halves and the fixed-key text are never written.
//
// Reading sets those two fields alone, as the engine's deserialisation does: the halves and the fixed-key text come
// back empty, so the value reads as zero whatever `serializeValue` holds (OnAfterDeserialize does nothing).
// A missing field keeps its default. Non-finite floats are written as null and do not read back: a field of the
// wrong type or out of the value's range is a FormatError, never an error of the JSON library.
namespace TorvaneInt::SmartVariables {

struct SerializedForm {
    template <typename Json, typename T>
    static void Write(Json& json, const ScrambledValue<T>& value) {
        json = Json::object();
        json["autoEncrypt"] = value.autoEncrypt;
        json["serializeValue"] = value.serializeValue;
    }

    // Throws engine::FormatError, and changes nothing, when the JSON is not an object or a field does not fit.
    template <typename Json, typename T>
    static void Read(const Json& json, ScrambledValue<T>& value) {
        if (!json.is_object()) {
            throw engine::FormatError("a scrambled value: expected {\"autoEncrypt\": ..., \"serializeValue\": ...}");
        }
        bool autoEncrypt = false;
        T serializeValue{};
        if (const auto field = json.find("autoEncrypt"); field != json.end()) {
            if (!field->is_boolean()) {
                throw engine::FormatError("a scrambled value: autoEncrypt: expected true or false");
            }
            autoEncrypt = field->template get<bool>();
        }
        if (const auto field = json.find("serializeValue"); field != json.end()) {
            if (!ReadNumber(*field, serializeValue)) {
                throw engine::FormatError("a scrambled value: serializeValue: expected " + Expected<T>());
            }
        }
        value.a.clear();
        value.b.clear();
        value.encryptedValue.clear();
        value.autoEncrypt = autoEncrypt;
        value.serializeValue = serializeValue;
    }

private:
    template <typename T>
    static std::string Expected() {
        if constexpr (std::is_integral_v<T>) {
            return "an integer from " + std::to_string(std::numeric_limits<T>::lowest()) + " to " +
                   std::to_string(std::numeric_limits<T>::max());
        } else {
            static_assert(std::is_same_v<T, float>, "the scrambled floating value is a float");
            return "a finite number within the range of float";
        }
    }

    // A conversion of a number out of T's range would be undefined; the range is checked in the number's own type.
    template <typename Json, typename T>
    static bool ReadNumber(const Json& json, T& out) {
        if constexpr (std::is_integral_v<T>) {
            if (json.is_number_unsigned()) {
                const auto number = json.template get<std::uint64_t>();
                if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                    return false;
                }
                out = static_cast<T>(number);
                return true;
            }
            if (!json.is_number_integer()) {
                return false;
            }
            const auto number = json.template get<std::int64_t>();
            if (number < std::numeric_limits<T>::lowest() || number > std::numeric_limits<T>::max()) {
                return false;
            }
            out = static_cast<T>(number);
            return true;
        } else {
            if (!json.is_number()) {
                return false;
            }
            const double number = json.template get<double>();
            if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<T>::max()))) {
                return false;
            }
            out = static_cast<T>(number);
            return true;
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
