#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Project_Karvold {

// Picks the interface language key for a device language.
class LocalizationHelper {
public:
    static constexpr std::string_view RU_KEY = "RU";
    static constexpr std::string_view EN_KEY = "EN";
    static const std::vector<std::string>& RU_LANGUAGES();

    // "RU" for Russian, Belarusian and Ukrainian devices, "EN" for every other.
    static std::string GetKey(std::string_view deviceLanguage);
    static bool HasKey(std::string_view key) { return key == RU_KEY || key == EN_KEY; }
};

}  // namespace Project_Karvold
