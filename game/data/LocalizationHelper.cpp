/*
 * Chooses the interface language by exact, case-sensitive comparison with a list built on first
 * use; "russian" or an empty name therefore gives EN_KEY.
 */
#include "game/data/LocalizationHelper.h"

#include <algorithm>

namespace Project_Karvold {

const std::vector<std::string>& LocalizationHelper::RU_LANGUAGES() {
    static const std::vector<std::string> languages{"Russian", "Belarusian", "Ukrainian"};
    return languages;
}

std::string LocalizationHelper::GetKey(std::string_view deviceLanguage) {
    const auto& ru = RU_LANGUAGES();
    return std::string(std::find(ru.begin(), ru.end(), deviceLanguage) != ru.end() ? RU_KEY : EN_KEY);
}

}  // namespace Project_Karvold
