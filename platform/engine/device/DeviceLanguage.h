#pragma once

#include <string_view>

namespace engine {

// The language the player's system is set to, by its English name: "Russian", "English", "German", ...
class DeviceLanguage {
public:
    static constexpr std::string_view UNKNOWN = "Unknown";

    // From the process's LC_ALL, LC_MESSAGES and LANG.
    static std::string_view Current();

    // The first of the three locale values that is not empty decides, as the C library decides which
    // language messages are in. "C" and "POSIX" (and none set at all) mean English; "ru_RU.UTF-8", "ru_RU", "ru"
    // and "ru@latin" all mean Russian.
    static std::string_view FromLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);

    // The English name of an ISO 639-1 code in any letter case ("uk" -> "Ukrainian"); UNKNOWN for others.
    static std::string_view NameOfCode(std::string_view code);
};

}  // namespace engine
