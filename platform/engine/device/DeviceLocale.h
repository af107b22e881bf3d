#pragma once

#include <string_view>

namespace engine {

// The locale names the player's system is set to, as the C library picks them from the process's environment.
class DeviceLocale {
public:
    // The locale numbers are written in: from LC_ALL, LC_NUMERIC and LANG.
    static std::string_view Numbers();

    // The first of the three values that is not empty, as the C library decides a category's locale (LC_ALL over
    // the category's own variable over LANG); "C" when none is set.
    static std::string_view Choose(std::string_view lcAll, std::string_view category, std::string_view lang);
};

}  // namespace engine
