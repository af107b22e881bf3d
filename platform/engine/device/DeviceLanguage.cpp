/*
 * Works out the English name of the system's language from the locale variables of the
 * environment. DeviceLocale::Choose picks the value that decides, FromLocale cuts it down to its
 * language code, and NameOfCode looks that up in a sorted table. The names returned are views of
 * string constants, so they stay valid for the whole run.
 */
#include "platform/engine/device/DeviceLanguage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "platform/engine/device/DeviceLocale.h"

namespace engine {

namespace {

// ISO 639-1 codes, sorted for the binary search.
constexpr std::array<std::pair<std::string_view, std::string_view>, 62> LANGUAGES{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},    {"az", "Azerbaijani"}, {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"bn", "Bengali"},   {"bs", "Bosnian"},   {"ca", "Catalan"},     {"cs", "Czech"},      {"cy", "Welsh"},
    {"da", "Danish"},    {"de", "German"},    {"el", "Greek"},       {"en", "English"},    {"eo", "Esperanto"},
    {"es", "Spanish"},   {"et", "Estonian"},  {"eu", "Basque"},      {"fa", "Persian"},    {"fi", "Finnish"},
    {"fo", "Faroese"},   {"fr", "French"},    {"ga", "Irish"},       {"gl", "Galician"},   {"he", "Hebrew"},
    {"hi", "Hindi"},     {"hr", "Croatian"},  {"hu", "Hungarian"},   {"hy", "Armenian"},   {"id", "Indonesian"},
    {"is", "Icelandic"}, {"it", "Italian"},   {"ja", "Japanese"},    {"ka", "Georgian"},   {"kk", "Kazakh"},
    {"ko", "Korean"},    {"ky", "Kyrgyz"},    {"lt", "Lithuanian"},  {"lv", "Latvian"},    {"mk", "Macedonian"},
    {"mn", "Mongolian"}, {"ms", "Malay"},     {"nb", "Norwegian"},   {"nl", "Dutch"},      {"nn", "Norwegian"},
    {"no", "Norwegian"}, {"pl", "Polish"},    {"pt", "Portuguese"},  {"ro", "Romanian"},   {"ru", "Russian"},
    {"sk", "Slovak"},    {"sl", "Slovenian"}, {"sq", "Albanian"},    {"sr", "Serbian"},    {"sv", "Swedish"},
    {"th", "Thai"},      {"tr", "Turkish"},   {"uk", "Ukrainian"},   {"uz", "Uzbek"},      {"vi", "Vietnamese"},
    {"yi", "Yiddish"},   {"zh", "Chinese"},
}};
// A code added out of order fails the build here instead of making the binary search miss entries.
static_assert(std::is_sorted(LANGUAGES.begin(), LANGUAGES.end()));

// An unset variable gives an empty view, just like one set to nothing, and Choose passes over
// both.
std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::string_view DeviceLanguage::Current() {
    return FromLocale(Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"));
}

std::string_view DeviceLanguage::FromLocale(std::string_view lcAll, std::string_view lcMessages,
                                            std::string_view lang) {
    // With none of them set the C library runs in the "C" locale, which is English too.
    const std::string_view locale = DeviceLocale::Choose(lcAll, lcMessages, lang);
    // language[_territory][.codeset][@modifier]
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    // Tested after the cut, so that "C.UTF-8" counts as "C" too. A value without any separator is
    // kept whole, as find_first_of then gives npos.
    if (code == "C" || code == "POSIX") {
        return "English";
    }
    return NameOfCode(code);
}

std::string_view DeviceLanguage::NameOfCode(std::string_view code) {
    // The indexing below needs exactly two characters; an empty code, as from ".UTF-8", ends here
    // as well.
    if (code.size() != 2) {
        return UNKNOWN;
    }
    // Changes ASCII letters only and, unlike std::tolower, does not depend on the C locale in
    // force.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const char text[] = {lower(code[0]), lower(code[1])};
    const std::string_view key(text, 2);
    const auto found = std::lower_bound(LANGUAGES.begin(), LANGUAGES.end(), key,
                                        [](const auto& entry, std::string_view k) { return entry.first < k; });
    // The search gives the first entry not below the key, which may be another code or the end:
    // "xx" lands on "yi".
    return found != LANGUAGES.end() && found->first == key ? found->second : UNKNOWN;
}

}  // namespace engine
