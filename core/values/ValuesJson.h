#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>

#include "core/values/eDateTime.h"
#include "core/values/ebool.h"
#include "core/values/ebyte.h"
#include "core/values/echar.h"
#include "core/values/edecimal.h"
#include "core/values/edouble.h"
#include "core/values/efloat.h"
#include "core/values/eint.h"
#include "core/values/elong.h"
#include "core/values/esbyte.h"
#include "core/values/estring.h"
#include "core/values/euint.h"
#include "core/values/eulong.h"
#include "platform/engine/Decimal.h"
#include "platform/engine/Errors.h"

// The JSON form of the scrambled values: only `autoEncrypt` and `serializeValue`, in this order, for example
// {"autoEncrypt":false,"serializeValue":5}. The halves and the fixed-key text are never written. Numbers and bools
// are JSON numbers and bools, a char its code, texts JSON strings; a decimal is the string of all its digits
// ("12.50") so that no digit or place is lost, and a date-time's copy is its text.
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
        using Copy = std::remove_cvref_t<decltype(value.serializeValue)>;
        if constexpr (std::is_same_v<Copy, engine::Decimal>) {
            json["serializeValue"] = value.serializeValue.ToString();
        } else if constexpr (std::is_same_v<Copy, char16_t>) {
            json["serializeValue"] = static_cast<std::uint32_t>(value.serializeValue);
        } else {
            json["serializeValue"] = value.serializeValue;
        }
    }

    // Throws engine::FormatError, and changes nothing, when the JSON is not an object or a field does not fit.
    template <typename Json, typename T>
    static void Read(const Json& json, ScrambledValue<T>& value) {
        if (!json.is_object()) {
            throw engine::FormatError("a scrambled value: expected {\"autoEncrypt\": ..., \"serializeValue\": ...}");
        }
        bool autoEncrypt = false;
        typename SerializedCopy<T>::Type serializeValue{};
        if (const auto field = json.find("autoEncrypt"); field != json.end()) {
            if (!field->is_boolean()) {
                throw engine::FormatError("a scrambled value: autoEncrypt: expected true or false");
            }
            autoEncrypt = field->template get<bool>();
        }
        if (const auto field = json.find("serializeValue"); field != json.end()) {
            if (!ReadNumber(*field, serializeValue)) {
                throw engine::FormatError("a scrambled value: serializeValue: expected " +
                                          Expected<typename SerializedCopy<T>::Type>());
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
        if constexpr (std::is_same_v<T, bool>) {
            return "true or false";
        } else if constexpr (std::is_same_v<T, std::string>) {
            return "a string";
        } else if constexpr (std::is_same_v<T, engine::Decimal>) {
            return "a decimal number as a string, such as \"12.50\", or an integer";
        } else if constexpr (std::is_integral_v<T>) {
            return "an integer from " + std::to_string(+std::numeric_limits<T>::lowest()) + " to " +
                   std::to_string(+std::numeric_limits<T>::max());
        } else {
            return std::is_same_v<T, float> ? "a finite number within the range of float"
                                            : "a finite number within the range of double";
        }
    }

    // A conversion of a number out of T's range would be undefined; the range is checked in the number's own type.
    template <typename Json, typename T>
    static bool ReadNumber(const Json& json, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) {
                return false;
            }
            out = json.template get<bool>();
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) {
                return false;
            }
            out = json.template get<std::string>();
            return true;
        } else if constexpr (std::is_same_v<T, engine::Decimal>) {
            if (json.is_number_integer()) {
                out = json.is_number_unsigned() ? DecimalArithmetic::FromInteger(json.template get<std::uint64_t>())
                                                : DecimalArithmetic::FromInteger(json.template get<std::int64_t>());
                return true;
            }
            if (!json.is_string()) {
                return false;
            }
            try {
                out = engine::Decimal(json.template get<std::string>());
            } catch (const engine::Error&) {
                return false;
            }
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            // The comparisons of mixed signedness take no character types; a char's range is uint16_t's.
            using Range = std::conditional_t<std::is_same_v<T, char16_t>, std::uint16_t, T>;
            if (json.is_number_unsigned()) {
                const auto number = json.template get<std::uint64_t>();
                if (std::cmp_greater(number, std::numeric_limits<Range>::max())) {
                    return false;
                }
                out = static_cast<T>(number);
                return true;
            }
            if (!json.is_number_integer()) {
                return false;
            }
            const auto number = json.template get<std::int64_t>();
            if (std::cmp_less(number, std::numeric_limits<Range>::lowest()) ||
                std::cmp_greater(number, std::numeric_limits<Range>::max())) {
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

// The JSON library's hooks for every scrambled type, for both of its object kinds.
#define KARVOLD_SCRAMBLED_JSON(Type)                                         \
    inline void to_json(nlohmann::json& json, const Type& value) {           \
        SerializedForm::Write(json, value);                                  \
    }                                                                        \
    inline void from_json(const nlohmann::json& json, Type& value) {         \
        SerializedForm::Read(json, value);                                   \
    }                                                                        \
    inline void to_json(nlohmann::ordered_json& json, const Type& value) {   \
        SerializedForm::Write(json, value);                                  \
    }                                                                        \
    inline void from_json(const nlohmann::ordered_json& json, Type& value) { \
        SerializedForm::Read(json, value);                                   \
    }

KARVOLD_SCRAMBLED_JSON(ebool)
KARVOLD_SCRAMBLED_JSON(ebyte)
KARVOLD_SCRAMBLED_JSON(esbyte)
KARVOLD_SCRAMBLED_JSON(echar)
KARVOLD_SCRAMBLED_JSON(eint)
KARVOLD_SCRAMBLED_JSON(euint)
KARVOLD_SCRAMBLED_JSON(elong)
KARVOLD_SCRAMBLED_JSON(eulong)
KARVOLD_SCRAMBLED_JSON(efloat)
KARVOLD_SCRAMBLED_JSON(edouble)
KARVOLD_SCRAMBLED_JSON(edecimal)
KARVOLD_SCRAMBLED_JSON(estring)
KARVOLD_SCRAMBLED_JSON(eDateTime)

#undef KARVOLD_SCRAMBLED_JSON

}  // namespace TorvaneInt::SmartVariables
