#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Integers and texts by key, kept in one file in the data folder. Every change is on the disk when the call
// returns, written atomically (AtomicFile.h). A change the disk refuses is logged and kept in memory: the game
// never stops over its preferences.
//
// The file, "prefs.json", keeps the two kinds apart so that an integer never comes back as a text:
//   {
//     "ints": {"<key>": <integer from -2147483648 to 2147483647>, ...},
//     "strings": {"<key>": "<UTF-8 text>", ...}
//   }
// Keys are sorted, and a key stands in one of the two objects only. Either object may be missing.
//
// A file the store cannot use is moved aside to "prefs.json.damaged-<UTC YYYYMMDDTHHMMSSZ>" (with "-1", "-2", ...
// appended if that name is taken), the log says why, and the store starts empty: text that is not JSON (a number
// beyond the range of a double, nesting deeper than JSON_MAX_DEPTH included), another shape, a file larger than
// MAX_FILE_SIZE, a file that cannot be read. So is something that is not a regular file (a folder, a named pipe, a
// device): it cannot be data the store wrote, but renaming keeps it intact and lets the game save again. A named
// pipe is never opened, so it cannot hold up the start.
// Opening also removes the temporary files that writes cut short by a crash left (AtomicFile.h).
class PreferenceStore {
public:
    static constexpr std::string_view FILE_NAME = "prefs.json";
    // 1 MiB: thousands of times what the game stores, small enough to read whole at every start.
    static constexpr std::size_t MAX_FILE_SIZE = 1024 * 1024;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Reads <folder>/prefs.json; no file is an empty store. The folder must exist (DataFolder creates it).
    // The clock only names damaged files; it defaults to the system clock.
    explicit PreferenceStore(const std::filesystem::path& folder, Clock clock = {});

    // The default when the key is absent or holds a text.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // The default when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;

    // Each set replaces whatever the key held, of either kind, and writes the file.
    // Keys and texts must be valid UTF-8 (the file is JSON); otherwise ArgumentError, and nothing changes.
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& FilePath() const { return file_; }

private:
    using Value = std::variant<int, std::string>;

    void Load();
    // Returns what is wrong with the text, or an empty text when it was read into values_.
    std::string Read(const std::string& text);
    void SetAside(const std::string& problem);
    void Save() const;

    std::filesystem::path file_;
    Clock clock_;
    std::map<std::string, Value, std::less<>> values_;
    // False while a damaged file could not be moved aside: writing would destroy it.
    bool canWrite_ = true;
};

}  // namespace engine
