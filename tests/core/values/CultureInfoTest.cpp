#include "core/values/CultureInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "core/values/NumberText.h"
#include "tests/support/ScopedLocale.h"

namespace TorvaneInt::SmartVariables {
namespace {

TEST(CultureInfo, ALocaleWritesNumbersWithItsLanguagesSeparators) {
    const struct {
        const char* locale;
        const char* name;
        const char* text;  // 1234.5 in the "N1" format
    } cases[] = {
        {.locale = "ru_RU.UTF-8", .name = "ru", .text = "1\u00A0234,5"},
        {.locale = "ru", .name = "ru", .text = "1\u00A0234,5"},
        {.locale = "RU_ru", .name = "ru", .text = "1\u00A0234,5"},
        {.locale = "de_DE@euro", .name = "de", .text = "1.234,5"},
        {.locale = "de_CH.UTF-8", .name = "de-CH", .text = "1\u2019234.5"},
        {.locale = "fr_FR", .name = "fr", .text = "1\u202F234,5"},
        {.locale = "es_MX", .name = "es-MX", .text = "1,234.5"},
        {.locale = "pt_BR.UTF-8", .name = "pt", .text = "1.234,5"},
        {.locale = "uk_UA", .name = "uk", .text = "1\u00A0234,5"},
        {.locale = "sr_RS@latin", .name = "sr", .text = "1.234,5"},
        {.locale = "en_US.UTF-8", .name = "", .text = "1,234.5"},
        {.locale = "C", .name = "", .text = "1,234.5"},
        {.locale = "C.UTF-8", .name = "", .text = "1,234.5"},
        {.locale = "POSIX", .name = "", .text = "1,234.5"},
        {.locale = "ja_JP", .name = "", .text = "1,234.5"},
        {.locale = "", .name = "", .text = "1,234.5"},
        {.locale = "de.UTF-8_CH", .name = "de", .text = "1.234,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const CultureInfo& culture = CultureInfo::OfLocale(c.locale);
        EXPECT_EQ(culture.Name(), c.name);
        EXPECT_EQ(FormatNumber(1234.5, "N1", culture.NumberFormat()), c.text);
        EXPECT_EQ(ParseNumber<double>(c.text, NumberStyles::Number, culture.NumberFormat()), 1234.5)
            << "a culture reads what it writes";
    }
}

TEST(CultureInfo, TheDeviceCultureFollowsTheProcesssNumberLocale) {
    const struct {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        const char* text;  // 83.25 in the general format
    } cases[] = {
        {.lcAll = "", .lcNumeric = "", .lang = "ru_RU.UTF-8", .text = "83,25"},
        {.lcAll = "", .lcNumeric = "de_DE.UTF-8", .lang = "en_US.UTF-8", .text = "83,25"},
        {.lcAll = "C", .lcNumeric = "de_DE.UTF-8", .lang = "ru_RU.UTF-8", .text = "83.25"},
        {.lcAll = "ru_RU", .lcNumeric = "en_GB", .lang = "", .text = "83,25"},
        {.lcAll = "", .lcNumeric = "", .lang = "en_US.UTF-8", .text = "83.25"},
        {.lcAll = "", .lcNumeric = "", .lang = "", .text = "83.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll) + " | " + c.lcNumeric + " | " + c.lang);
        const testing_support::ScopedLocale locale(c.lcAll, c.lcNumeric, c.lang);
        EXPECT_EQ(FormatNumber(83.25, {}, CultureInfo::DeviceCulture().NumberFormat()), c.text);
        EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "") << "scrambled values keep the invariant culture";
        EXPECT_EQ(FormatNumber(83.25, {}, CultureInfo::CurrentCulture().NumberFormat()), "83.25");
    }
}

}  // namespace
}  // namespace TorvaneInt::SmartVariables
