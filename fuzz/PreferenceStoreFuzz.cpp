// The preference store on an arbitrary prefs.json: opening never throws or crashes, and either reads the file
// (leaving it in place) or moves it aside whole and starts empty.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/storage/PreferenceStore.h"

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("karvold-fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return path;
    }();
    return folder;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = Folder();
    const std::filesystem::path file = folder / "prefs.json";
    const std::string content(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;

    const engine::PreferenceStore store(
        folder, [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1709618828)); });

    const std::filesystem::path aside = folder / "prefs.json.damaged-20240305T060708Z";
    const bool movedAside = std::filesystem::exists(aside);
    if (movedAside == std::filesystem::exists(file))
        __builtin_trap();  // exactly one of the two names holds the file
    if (ReadAll(movedAside ? aside : file) != content)
        __builtin_trap();  // nothing stored is lost or changed
    if (movedAside && (store.HasKey("") || store.HasKey("STAGE")))
        __builtin_trap();  // a damaged file leaves the store empty
    std::filesystem::remove(aside);
    std::filesystem::remove(file);
    return 0;
}
