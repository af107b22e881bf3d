#include "core/values/CultureInfo.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/engine/device/DeviceLocale.h"

namespace TorvaneInt::SmartVariables {

namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kNarrowNoBreakSpace = "\u202F";
constexpr std::string_view kApostrophe = "\u2019";

// Where the locale's language and territory end: language[_territory][.codeset][@modifier].
std::string_view LanguageOf(std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
}
std::string_view TerritoryOf(std::string_view locale) {
    const std::size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos || underscore > locale.find_first_of(".@")) {
        return {};
    }
    const std::string_view rest = locale.substr(underscore + 1);
    return rest.substr(0, rest.find_first_of(".@"));
}

// Locale names are compared in the letter case culture names use: "ru", "de-CH".
std::string InCase(std::string_view text, bool upper) {
    std::string converted(text);
    std::transform(converted.begin(), converted.end(), converted.begin(), [upper](char c) {
        if (upper) {
            return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return converted;
}

}  // namespace

CultureInfo::CultureInfo(std::string_view name, std::string_view decimalSeparator, std::string_view groupSeparator)
    : name(name) {
    numbers.NumberDecimalSeparator = numbers.PercentDecimalSeparator = numbers.CurrencyDecimalSeparator =
        decimalSeparator;
    numbers.NumberGroupSeparator = numbers.PercentGroupSeparator = numbers.CurrencyGroupSeparator = groupSeparator;
}

const CultureInfo& CultureInfo::DeviceCulture() {
    return OfLocale(engine::DeviceLocale::Numbers());
}

const CultureInfo& CultureInfo::OfLocale(std::string_view locale) {
    // The languages that write numbers otherwise than the invariant culture, and the territories that write them
    // otherwise than their language, sorted by name for the search.
    static const std::array cultures{
        CultureInfo("af", ",", kNoBreakSpace),
        CultureInfo("az", ",", "."),
        CultureInfo("be", ",", kNoBreakSpace),
        CultureInfo("bg", ",", kNoBreakSpace),
        CultureInfo("bs", ",", "."),
        CultureInfo("ca", ",", "."),
        CultureInfo("cs", ",", kNoBreakSpace),
        CultureInfo("da", ",", "."),
        CultureInfo("de", ",", "."),
        CultureInfo("de-CH", ".", kApostrophe),
        CultureInfo("de-LI", ".", kApostrophe),
        CultureInfo("el", ",", "."),
        CultureInfo("es", ",", "."),
        CultureInfo("es-MX", ".", ","),
        CultureInfo("es-US", ".", ","),
        CultureInfo("et", ",", kNoBreakSpace),
        CultureInfo("eu", ",", "."),
        CultureInfo("fi", ",", kNoBreakSpace),
        CultureInfo("fo", ",", "."),
        CultureInfo("fr", ",", kNarrowNoBreakSpace),
        CultureInfo("gl", ",", "."),
        CultureInfo("hr", ",", "."),
        CultureInfo("hu", ",", kNoBreakSpace),
        CultureInfo("hy", ",", kNoBreakSpace),
        CultureInfo("id", ",", "."),
        CultureInfo("is", ",", "."),
        CultureInfo("it", ",", "."),
        CultureInfo("it-CH", ".", kApostrophe),
        CultureInfo("ka", ",", kNoBreakSpace),
        CultureInfo("kk", ",", kNoBreakSpace),
        CultureInfo("ky", ",", kNoBreakSpace),
        CultureInfo("lt", ",", kNoBreakSpace),
        CultureInfo("lv", ",", kNoBreakSpace),
        CultureInfo("mk", ",", "."),
        CultureInfo("nb", ",", kNoBreakSpace),
        CultureInfo("nl", ",", "."),
        CultureInfo("nn", ",", kNoBreakSpace),
        CultureInfo("no", ",", kNoBreakSpace),
        CultureInfo("pl", ",", kNoBreakSpace),
        CultureInfo("pt", ",", "."),
        CultureInfo("pt-PT", ",", kNoBreakSpace),
        CultureInfo("ro", ",", "."),
        CultureInfo("ru", ",", kNoBreakSpace),
        CultureInfo("sk", ",", kNoBreakSpace),
        CultureInfo("sl", ",", "."),
        CultureInfo("sq", ",", kNoBreakSpace),
        CultureInfo("sr", ",", "."),
        CultureInfo("sv", ",", kNoBreakSpace),
        CultureInfo("tr", ",", "."),
        CultureInfo("uk", ",", kNoBreakSpace),
        CultureInfo("uz", ",", kNoBreakSpace),
        CultureInfo("vi", ",", "."),
    };
    const auto find = [&](const std::string& key) -> const CultureInfo* {
        const auto found = std::lower_bound(cultures.begin(), cultures.end(), key,
                                            [](const CultureInfo& c, const std::string& k) { return c.name < k; });
        return found != cultures.end() && found->name == key ? &*found : nullptr;
    };
    const std::string language = InCase(LanguageOf(locale), false);
    const std::string_view territory = TerritoryOf(locale);
    if (!territory.empty()) {
        if (const CultureInfo* culture = find(language + "-" + InCase(territory, true))) {
            return *culture;
        }
    }
    if (const CultureInfo* culture = find(language)) {
        return *culture;
    }
    return InvariantCulture();
}

}  // namespace TorvaneInt::SmartVariables
