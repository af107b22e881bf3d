#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Errors.h"

// Plain records as compact JSON: one object with the record's fields, in declared order, under their names,
// e.g. {"Sound":true,"Music":false,"Language":"RU"}.
//
// A record lists its fields once (at most 64), in the namespace of its type:
//
//     struct SettingsData { bool Sound = true; bool Music = true; std::string Language; };
//     KARVOLD_JSON_RECORD(SettingsData, Sound, Music, Language)
//
//     std::string text = engine::JsonRecord::ToJson(data);
//     SettingsData back = engine::JsonRecord::FromJson<SettingsData>(text);
//
// Reading keeps a field's default (the value in a default-built record) when the text does not have it, and
// ignores members the record does not list. Fields may be bool, integers, floating numbers, std::string, other
// records, and std::vector lists of any of these. Inside a list, the name of an element is its position in decimal
// ("0", "1", ...), so messages read "Items.1: expected an integer ...". The JSON library stays inside
// JsonRecord.cpp: including this header brings in no library type.
namespace engine::JsonRecord {

// Builds the text of one record, field by field.
class Writer {
public:
    Writer();
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Bool(std::string_view name, bool value);
    void Integer(std::string_view name, std::int64_t value);
    void Unsigned(std::string_view name, std::uint64_t value);
    void Number(std::string_view name, double value);
    // Throws FormatError naming the field when the text is not valid UTF-8.
    void Text(std::string_view name, std::string_view value);
    void BeginRecord(std::string_view name);
    void EndRecord();
    // Elements follow in order, named by their positions.
    void BeginList(std::string_view name);
    void EndList();
    // Compact, or laid out for reading with four-space indents.
    std::string Finish(bool prettyPrint = false) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Reads the fields of one record out of a text. Every read returns false when the field is absent, and throws
// FormatError "<field path>: <problem>" (e.g. "Window.Sound: expected true or false") when it does not fit.
class Reader {
public:
    // Throws FormatError when the text is not JSON (JsonParse.h) or not an object.
    explicit Reader(std::string_view text);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool Bool(std::string_view name, bool& out);
    // Whole numbers from `lowest` to `highest`.
    bool Integer(std::string_view name, std::int64_t lowest, std::int64_t highest, std::int64_t& out);
    bool Unsigned(std::string_view name, std::uint64_t highest, std::uint64_t& out);
    // Numbers no larger than `limit` either way.
    bool Number(std::string_view name, double limit, double& out);
    bool Text(std::string_view name, std::string& out);
    // Enters the record under `name`; false (nothing entered) when it is absent.
    bool BeginRecord(std::string_view name);
    void EndRecord();
    // Enters the list under `name` and gives its length; false (nothing entered) when it is absent.
    bool BeginList(std::string_view name, std::size_t& count);
    void EndList();

private:
    struct State;
    std::unique_ptr<State> state_;
};

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

template <class T>
void WriteField(Writer& writer, std::string_view name, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(name, value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        writer.Integer(name, value);
    } else if constexpr (std::is_integral_v<T>) {
        writer.Unsigned(name, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        writer.Number(name, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.Text(name, value);
    } else if constexpr (IsList<T>::value) {
        writer.BeginList(name);
        for (std::size_t i = 0; i < value.size(); ++i) {
            WriteField(writer, std::to_string(i), value[i]);
        }
        writer.EndList();
    } else {
        writer.BeginRecord(name);
        KarvoldJsonFields(value, [&writer](std::string_view field, const auto& v) { WriteField(writer, field, v); });
        writer.EndRecord();
    }
}

// False, and the value unchanged, when the field is absent.
template <class T>
bool ReadField(Reader& reader, std::string_view name, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return reader.Bool(name, value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        std::int64_t number = 0;
        if (!reader.Integer(name, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max(), number)) {
            return false;
        }
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        std::uint64_t number = 0;
        if (!reader.Unsigned(name, std::numeric_limits<T>::max(), number)) {
            return false;
        }
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = 0;
        if (!reader.Number(name, static_cast<double>(std::numeric_limits<T>::max()), number)) {
            return false;
        }
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return reader.Text(name, value);
    } else if constexpr (IsList<T>::value) {
        std::size_t count = 0;
        if (!reader.BeginList(name, count)) {
            return false;
        }
        T list;
        list.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            typename T::value_type element{};
            ReadField(reader, std::to_string(i), element);
            list.push_back(std::move(element));
        }
        reader.EndList();
        value = std::move(list);
        return true;
    } else {
        if (!reader.BeginRecord(name)) {
            return false;
        }
        KarvoldJsonFields(value, [&reader](std::string_view field, auto& v) { ReadField(reader, field, v); });
        reader.EndRecord();
        return true;
    }
}

// Throws FormatError when a text field is not valid UTF-8.
template <class Record>
std::string ToJson(const Record& record, bool prettyPrint = false) {
    Writer writer;
    KarvoldJsonFields(record, [&writer](std::string_view field, const auto& v) { WriteField(writer, field, v); });
    return writer.Finish(prettyPrint);
}

// Throws FormatError when the text is not JSON or does not fit the record; the message names the field.
template <class Record>
Record FromJson(std::string_view text) {
    Record record{};
    Reader reader(text);
    KarvoldJsonFields(record, [&reader](std::string_view field, auto& v) { ReadField(reader, field, v); });
    return record;
}

}  // namespace engine::JsonRecord

// Calls a macro on each argument, up to 64 of them.
#define KARVOLD_JSON_PARENS ()
#define KARVOLD_JSON_EXPAND(...) \
    KARVOLD_JSON_EXPAND3(KARVOLD_JSON_EXPAND3(KARVOLD_JSON_EXPAND3(KARVOLD_JSON_EXPAND3(__VA_ARGS__))))
#define KARVOLD_JSON_EXPAND3(...) \
    KARVOLD_JSON_EXPAND2(KARVOLD_JSON_EXPAND2(KARVOLD_JSON_EXPAND2(KARVOLD_JSON_EXPAND2(__VA_ARGS__))))
#define KARVOLD_JSON_EXPAND2(...) \
    KARVOLD_JSON_EXPAND1(KARVOLD_JSON_EXPAND1(KARVOLD_JSON_EXPAND1(KARVOLD_JSON_EXPAND1(__VA_ARGS__))))
#define KARVOLD_JSON_EXPAND1(...) __VA_ARGS__
#define KARVOLD_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(KARVOLD_JSON_EXPAND(KARVOLD_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define KARVOLD_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(KARVOLD_JSON_FOR_EACH_AGAIN KARVOLD_JSON_PARENS(macro, __VA_ARGS__))
#define KARVOLD_JSON_FOR_EACH_AGAIN() KARVOLD_JSON_FOR_EACH_STEP

#define KARVOLD_JSON_RECORD_FIELD(field) karvold_visit(#field, karvold_record.field);

// Declares the fields of a plain record, in the order they are written; use it next to the type, in its namespace.
#define KARVOLD_JSON_RECORD(Type, ...)                                          \
    template <class Visit>                                                      \
    void KarvoldJsonFields(const Type& karvold_record, Visit&& karvold_visit) { \
        KARVOLD_JSON_FOR_EACH(KARVOLD_JSON_RECORD_FIELD, __VA_ARGS__)           \
    }                                                                           \
    template <class Visit>                                                      \
    void KarvoldJsonFields(Type& karvold_record, Visit&& karvold_visit) {       \
        KARVOLD_JSON_FOR_EACH(KARVOLD_JSON_RECORD_FIELD, __VA_ARGS__)           \
    }
