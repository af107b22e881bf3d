#include "platform/engine/storage/PreferenceStore.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>

#include <fcntl.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/storage/AtomicFile.h"

namespace engine {

namespace {

constexpr const char* INTS = "ints";
constexpr const char* STRINGS = "strings";

void RequireUtf8(std::string_view text, const std::string& paramName) {
    try {
        (void)nlohmann::json(text).dump();
    } catch (const nlohmann::json::type_error&) {
        throw ArgumentError("Value is not valid UTF-8. (Parameter '" + paramName + "')", paramName);
    }
}

std::string UtcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Moves a file to a name nobody holds, never replacing one: an earlier damaged file is kept too.
int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // The file system cannot refuse to replace; one process per data folder makes a look first good enough.
    std::error_code ignored;
    if (std::filesystem::exists(to, ignored)) {
        return EEXIST;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = std::move(content).str();
    return !in.bad();
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path folder, Clock clock)
    : file_(std::move(folder) / FILE_NAME), clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] { return std::chrono::system_clock::now(); };
    }
    Load();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::string(defaultValue);
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    RequireUtf8(key, "key");
    values_.insert_or_assign(std::string(key), value);
    Save();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    RequireUtf8(key, "key");
    RequireUtf8(value, "value");
    values_.insert_or_assign(std::string(key), std::string(value));
    Save();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return;
    }
    values_.erase(found);
    Save();
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) {
        return;
    }
    values_.clear();
    Save();
}

void PreferenceStore::Load() {
    std::error_code error;
    if (std::filesystem::status(file_, error).type() == std::filesystem::file_type::not_found) {
        return;
    }
    std::string text;
    std::string problem = ReadWholeFile(file_, text) ? Read(text) : std::string("it cannot be read");
    if (!problem.empty()) {
        values_.clear();
        SetAside(problem);
    }
}

std::string PreferenceStore::Read(const std::string& text) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return e.what();
    }
    if (!root.is_object()) {
        return "the top level is not an object";
    }
    for (const auto& [name, section] : root.items()) {
        if (name != INTS && name != STRINGS) {
            return "unknown member \"" + name + "\"";
        }
        if (!section.is_object()) {
            return "\"" + name + "\" is not an object";
        }
        const bool ints = name == INTS;
        for (const auto& [key, value] : section.items()) {
            Value read;
            if (ints) {
                const bool fits = value.is_number_unsigned()
                                      ? value.get<std::uint64_t>() <= INT_MAX
                                      : value.is_number_integer() && value.get<std::int64_t>() >= INT_MIN &&
                                            value.get<std::int64_t>() <= INT_MAX;
                if (!fits) {
                    return "\"ints\".\"" + key + "\" is not a 32-bit integer";
                }
                read = value.get<int>();
            } else {
                if (!value.is_string()) {
                    return "\"strings\".\"" + key + "\" is not a text";
                }
                read = value.get<std::string>();
            }
            if (!values_.emplace(key, std::move(read)).second) {
                return "\"" + key + "\" is both an integer and a text";
            }
        }
    }
    return {};
}

void PreferenceStore::SetAside(const std::string& problem) {
    const std::string base = file_.string() + ".damaged-" + UtcStamp(clock_());
    std::string aside = base;
    int error = RenameWithoutReplacing(file_, aside);
    for (int suffix = 1; error == EEXIST && suffix < 1000; ++suffix) {
        aside = base + "-" + std::to_string(suffix);
        error = RenameWithoutReplacing(file_, aside);
    }
    if (error == 0) {
        Log::Warning("Preferences file '" + file_.string() + "' is damaged (" + problem + "); moved it aside to '" +
                     aside + "' and started from empty preferences.");
        return;
    }
    canWrite_ = false;
    Log::Error("Preferences file '" + file_.string() + "' is damaged (" + problem + ") and could not be moved aside (" +
               std::strerror(error) + "); started from empty preferences, kept in memory only for this run.");
}

void PreferenceStore::Save() const {
    if (!canWrite_) {
        return;
    }
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            ints[key] = *number;
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    const nlohmann::json root = {{INTS, std::move(ints)}, {STRINGS, std::move(strings)}};
    const std::string failure = WriteFileAtomically(file_, root.dump(2) + "\n");
    if (!failure.empty()) {
        Log::Error("Preferences not saved, kept in memory for this run: " + failure);
    }
}

}  // namespace engine
