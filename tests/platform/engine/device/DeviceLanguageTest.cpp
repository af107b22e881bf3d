/*
 * Checks how locale settings turn into an English language name. DeviceLocale::Choose picks one
 * locale string out of three settings, DeviceLanguage::FromLocale takes the same kind of three
 * settings straight to a name, and NameOfCode maps a bare two-letter code. The tests pass the
 * settings in as arguments, so the environment of the machine that runs them plays no part.
 */
#include "platform/engine/device/DeviceLanguage.h"

#include <gtest/gtest.h>

#include "platform/engine/device/DeviceLocale.h"

namespace engine {
namespace {

// An empty string counts as not set, and the first setting that is not empty decides alone. With
// "fil_PH" before "ru_RU" the answer is "Unknown", not "Russian": an unrecognised locale does not
// fall through to the next one.
TEST(DeviceLanguage, TheFirstLocaleThatIsSetDecides) {
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"", "", "ru_RU.UTF-8", "Russian"},
        {"uk_UA.UTF-8", "de_DE", "en_US", "Ukrainian"},
        {"", "be_BY.UTF-8", "en_US.UTF-8", "Belarusian"},
        {"", "", "de_DE@euro", "German"},
        {"", "", "fr", "French"},
        {"", "", "es_ES.ISO-8859-1", "Spanish"},
        {"", "", "it_IT", "Italian"},
        {"", "", "pl_PL.UTF-8", "Polish"},
        {"", "", "sr_RS@latin", "Serbian"},
        {"", "", "EN_us", "English"},
        {"C", "ru_RU", "ru_RU", "English"},
        {"", "POSIX", "ru_RU", "English"},
        {"C.UTF-8", "", "", "English"},
        {"", "", "", "English"},
        {"", "", "xx_YY", "Unknown"},
        {"fil_PH", "", "ru_RU", "Unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceLanguage::FromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << c.lcAll << " | " << c.lcMessages << " | " << c.lang;
    }
}

// Letter case is ignored, so "Uk" is found, but the length must be two: "rus" and "r" are unknown
// even though "ru" is listed.
TEST(DeviceLanguage, NamesIsoCodesInEnglish) {
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {
        {"af", "Afrikaans"}, {"be", "Belarusian"}, {"en", "English"}, {"nb", "Norwegian"},
        {"ru", "Russian"},   {"Uk", "Ukrainian"},  {"zh", "Chinese"}, {"zz", "Unknown"},
        {"", "Unknown"},     {"rus", "Unknown"},   {"r", "Unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceLanguage::NameOfCode(c.code), c.expected) << c.code;
    }
}

// Choose returns the winning string whole, encoding suffix included. With nothing set it gives
// "C", a locale that FromLocale names English.
TEST(DeviceLocale, LcAllOverTheCategoryOverLang) {
    const struct {
        const char* lcAll;
        const char* category;
        const char* lang;
        const char* expected;
    } cases[] = {
        {.lcAll = "", .category = "", .lang = "ru_RU.UTF-8", .expected = "ru_RU.UTF-8"},
        {.lcAll = "", .category = "de_DE", .lang = "ru_RU", .expected = "de_DE"},
        {.lcAll = "C", .category = "de_DE", .lang = "ru_RU", .expected = "C"},
        {.lcAll = "", .category = "", .lang = "", .expected = "C"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceLocale::Choose(c.lcAll, c.category, c.lang), c.expected)
            << c.lcAll << " | " << c.category << " | " << c.lang;
    }
}

}  // namespace
}  // namespace engine
