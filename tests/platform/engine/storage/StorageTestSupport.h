/*
 * Gives the storage tests a private folder on the real disk, simple reading and writing of whole
 * files, and a view of the log. The two classes work by lifetime: each sets its state up in the
 * constructor and undoes it in the destructor, also when an assertion ends the test early. The
 * folder's path is derived from the running test, so a test should hold only one at a time.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/engine/Log.h"

namespace engine::testing {

// A fresh folder under the system's temporary folder, removed with everything in it at the end of the test.
class TemporaryFolder {
public:
    TemporaryFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process number keeps runs in parallel apart, and the test's name keeps tests within
        // one run apart.
        std::string name =
            std::string("karvold-") + test->test_suite_name() + "-" + test->name() + "-" + std::to_string(::getpid());
        // Names of parameterised tests contain slashes, which would otherwise turn into nested
        // folders.
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        path_ = std::filesystem::temp_directory_path() / name;
        // A run that crashed may have left a folder under the same name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        // The overload with an error code does not throw for file system errors, and an exception
        // leaving a destructor would end the program. Some tests have also removed the folder
        // themselves.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Lists only the top level, with folders and pipes as well as files.
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

// Binary mode keeps every byte as stored. A file that cannot be opened reads as an empty text.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    // Replaces earlier content. The stream is a temporary that closes at the end of the statement,
    // so the bytes can be read back on the next line.
    std::ofstream(path, std::ios::binary) << text;
}

// Collects what the engine logs during a test instead of writing it to stderr.
struct LogCapture {
    std::vector<std::pair<LogLevel, std::string>> lines;

    LogCapture() {
        // The sink holds a pointer to this object, which is why copying is ruled out below. The
        // text is only a view, so it is stored as a string of its own.
        Log::SetSink([this](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    }
    ~LogCapture() { Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
};

}  // namespace engine::testing
