#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/Errors.h"

// Plain records as compact JSON: one object with the record's fields, in declared order, under their names,
// e.g. {"Sound":true,"Music":false,"Language":"RU"}.
//
// A record lists its fields once, in the namespace of its type:
//
//     struct SettingsData { bool Sound = true; bool Music = true; std::string Language; };
//     KARVOLD_JSON_RECORD(SettingsData, Sound, Music, Language)
//
//     std::string text = engine::JsonRecord::ToJson(data);
//     SettingsData back = engine::JsonRecord::FromJson<SettingsData>(text);
//
// Reading keeps a field's default (the value in a default-built record) when the text does not have it, and
// ignores members the record does not list. Fields may be bool, numbers, std::string, and other records.
namespace engine::JsonRecord {

// Throws FormatError when a text field is not valid UTF-8.
template <class Record>
std::string ToJson(const Record& record) {
    try {
        return nlohmann::ordered_json(record).dump();
    } catch (const nlohmann::ordered_json::exception& e) {
        throw FormatError(e.what());
    }
}

// Throws FormatError with the JSON reader's message when the text is not JSON or does not fit the record.
template <class Record>
Record FromJson(std::string_view text) {
    try {
        return nlohmann::ordered_json::parse(text).template get<Record>();
    } catch (const nlohmann::ordered_json::exception& e) {
        throw FormatError(e.what());
    }
}

}  // namespace engine::JsonRecord

#define KARVOLD_JSON_RECORD_WRITE_FIELD(field) karvold_json[#field] = karvold_record.field;
#define KARVOLD_JSON_RECORD_READ_FIELD(field) karvold_record.field = karvold_json.value(#field, karvold_defaults.field);

// Declares how a plain record is written and read; use it next to the type, in the type's namespace.
#define KARVOLD_JSON_RECORD(Type, ...)                                                          \
    inline void to_json(::nlohmann::ordered_json& karvold_json, const Type& karvold_record) {   \
        karvold_json = ::nlohmann::ordered_json::object();                                      \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KARVOLD_JSON_RECORD_WRITE_FIELD, __VA_ARGS__)) \
    }                                                                                           \
    inline void from_json(const ::nlohmann::ordered_json& karvold_json, Type& karvold_record) { \
        const Type karvold_defaults{};                                                          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KARVOLD_JSON_RECORD_READ_FIELD, __VA_ARGS__))  \
    }
