/*
 * Keeps integer and text preferences in one map in memory and mirrors them to a JSON file. The
 * constructor loads the file once; after that, reads are answered from the map, and a change
 * rewrites the whole file at once. A file that cannot be read or understood is renamed aside and
 * the store starts empty; if the rename fails too, canWrite_ turns false and Save does nothing.
 * Trouble with the file is logged rather than thrown, while a key or value that is not UTF-8 makes
 * the setter throw ArgumentError.
 */
#include "platform/engine/storage/PreferenceStore.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Errors.h"
#include "platform/engine/JsonParse.h"
#include "platform/engine/Log.h"
#include "platform/engine/RegularFile.h"
#include "platform/engine/storage/AtomicFile.h"

namespace engine {

namespace {

// Save writes under these names and Read accepts no others, so renaming one would make existing
// files count as damaged.
constexpr const char* INTS = "ints";
constexpr const char* STRINGS = "strings";

// The dump is made only for its check: nlohmann::json throws type_error on invalid UTF-8. Refusing
// the text before the map changes keeps Save's own dump from failing on it later.
void RequireUtf8(std::string_view text, const std::string& paramName) {
    try {
        (void)nlohmann::json(text).dump();
    } catch (const nlohmann::json::type_error&) {
        throw ArgumentError("Value is not valid UTF-8. (Parameter '" + paramName + "')", paramName);
    }
}

// The clock's epoch gives "19700101T000000Z": UTC, without colons or spaces, so it can stand in a
// file name.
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
    // With RENAME_NOREPLACE the kernel checks and renames in one step, so no file can appear at
    // the target in between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These two codes mean that the flag is not supported here. Any other error is the answer
    // itself, above all EEXIST, on which SetAside tries its next name.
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

// How a log names what stands where the file should be.
const char* KindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a folder";
        case std::filesystem::file_type::fifo:
            return "a named pipe (FIFO)";
        case std::filesystem::file_type::socket:
            return "a socket";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character:
            return "a device";
        default:
            return "not a regular file";
    }
}

std::string SystemProblem(const char* what, int error) {
    return std::string(what) + " (" + std::strerror(error) + ")";
}

// A size of 0 stands for unknown and leaves the second byte count out of the message.
std::string TooLarge(std::uintmax_t size) {
    return "it is larger than the limit of " + std::to_string(PreferenceStore::MAX_FILE_SIZE) + " bytes" +
           (size > 0 ? " (" + std::to_string(size) + " bytes)" : std::string());
}

// Reads at most MAX_FILE_SIZE bytes of a regular file. The type is looked at first for the log's words; the shared
// reader refuses what is not a regular file again as it opens it, in case the file was swapped in between.
// Returns what keeps the file from being read, or an empty text when `text` holds it.
std::string ReadBounded(const std::filesystem::path& path, std::string& text) {
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    if (error) {
        return "it cannot be examined (" + error.message() + ")";
    }
    if (type != std::filesystem::file_type::regular) {
        return std::string("it is ") + KindOf(type) + ", not a file";
    }
    engine::BoundedRead read = engine::ReadRegularFile(path, PreferenceStore::MAX_FILE_SIZE);
    switch (read.refusal) {
        case engine::FileRefusal::None:
            text = std::move(read.bytes);
            return {};
        case engine::FileRefusal::NotAFile:
            return "it is " + read.standing + ", not a file";
        case engine::FileRefusal::TooLarge:
            return TooLarge(0);
        case engine::FileRefusal::CannotOpen:
        case engine::FileRefusal::ReadFailed:
            break;
    }
    return SystemProblem("it cannot be read", read.error);
}

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& folder, Clock clock)
    : file_(folder / FILE_NAME), clock_(std::move(clock)) {
    // An empty clock falls back to the system's. This comes before Load, which calls clock_ when
    // it has to set a damaged file aside.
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
    // A key that holds a text gives the default; nothing is converted and nothing is thrown.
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

// True for either kind of value, so GetInt may still return its default for a key reported here.
bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    RequireUtf8(key, "key");
    // A key has one value of one kind: storing an integer replaces a text under the same key, and
    // SetString does the reverse.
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
    // Deleting an absent key changes nothing, so the file is not rewritten.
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
    // Done before this store writes anything, so the removal cannot take a temporary file of its
    // own.
    const std::vector<std::string> leftovers = RemoveLeftoverTemporaries(file_);
    if (!leftovers.empty()) {
        std::string names;
        for (const std::string& name : leftovers) {
            names += (names.empty() ? "'" : ", '") + name + "'";
        }
        Log::Info("Removed the temporary files of preference writes that were cut short: " + names + ".");
    }
    std::error_code error;
    // No file yet is an ordinary first start: the map stays empty and nothing is logged. Other
    // trouble with the status goes on to ReadBounded, which puts it into words.
    if (std::filesystem::status(file_, error).type() == std::filesystem::file_type::not_found) {
        return;
    }
    std::string text;
    std::string problem = ReadBounded(file_, text);
    if (problem.empty()) {
        problem = Read(text);
    }
    if (!problem.empty()) {
        // Read may have stored some entries before it met the problem; a damaged file must not
        // leave half its values behind.
        values_.clear();
        SetAside(problem);
    }
}

// Stores entries in values_ as it goes and returns the first problem, or an empty text when
// everything fits. A missing section is accepted, so "{}" gives an empty store.
std::string PreferenceStore::Read(const std::string& text) {
    std::string problem;
    const std::optional<nlohmann::json> parsed = ParseJsonText<nlohmann::json>(text, problem);
    if (!parsed) {
        return problem;
    }
    const nlohmann::json& root = *parsed;
    if (!root.is_object()) {
        return "the top level is not an object";
    }
    for (const auto& [name, section] : root.items()) {
        // Save writes just the two known sections, so an unknown member let through here would be
        // lost at the next change.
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
                // Unsigned values are compared as such, because 18446744073709551615 read as
                // int64_t would become -1 and pass. 2147483647 fits, 2147483648 does not, and 1.0
                // is refused as a floating number.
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
            // emplace leaves an existing entry alone and reports false. Keys within one section
            // are distinct, so a clash means that the other section has the key too.
            if (!values_.emplace(key, std::move(read)).second) {
                return "\"" + key + "\" is both an integer and a text";
            }
        }
    }
    return {};
}

// Tries the stamped name, then the same name with "-1" to "-999" while the name is taken; any
// other error ends the search at once.
void PreferenceStore::SetAside(const std::string& problem) {
    const std::string base = file_.string() + ".damaged-" + UtcStamp(clock_());
    std::string aside = base;
    int error = RenameWithoutReplacing(file_, aside);
    for (int suffix = 1; error == EEXIST && suffix < 1000; ++suffix) {
        aside = base + "-" + std::to_string(suffix);
        error = RenameWithoutReplacing(file_, aside);
    }
    if (error == 0) {
        Log::Warning("Preferences file '" + file_.string() + "' cannot be used (" + problem + "); moved it aside to '" +
                     aside + "' and started from empty preferences.");
        return;
    }
    // The damaged file still stands under the store's own name, so a save would replace it. With
    // writing off, its content survives.
    canWrite_ = false;
    Log::Error("Preferences file '" + file_.string() + "' cannot be used (" + problem +
               ") and could not be moved aside (" + std::strerror(error) +
               "); started from empty preferences, kept in memory only for this run.");
}

void PreferenceStore::Save() const {
    if (!canWrite_) {
        return;
    }
    // Made as objects from the start: a default json is null, and an empty section written as null
    // would be refused by Read at the next start.
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            ints[key] = *number;
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    // Each inner pair begins with a string, so nlohmann::json builds an object from these braces,
    // not an array.
    const nlohmann::json root = {{INTS, std::move(ints)}, {STRINGS, std::move(strings)}};
    const std::string failure = WriteFileAtomically(file_, root.dump(2) + "\n");
    // The map keeps the change, and the next one writes everything again, so a passing failure
    // such as a full disk loses nothing once a later save succeeds.
    if (!failure.empty()) {
        Log::Error("Preferences not saved, kept in memory for this run: " + failure);
    }
}

}  // namespace engine
