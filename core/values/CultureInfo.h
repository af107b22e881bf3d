#pragma once

#include <string_view>

// The current culture, which scrambled values and the default texts are written and read in, is the invariant one:
// "." decimal separator, "," group separator, "-" negative sign, "NaN", "Infinity" and "-Infinity". A fixed-key text
// outlives its run, and one culture for all of them keeps it readable whatever the system is set to next time.
// Texts meant for people or services outside the game that follow the player's system take the device culture,
// chosen from the process's locale (CultureInfo::DeviceCulture).
namespace TorvaneInt::SmartVariables {

// The symbols numbers are written and read with. The layouts are the invariant culture's in every culture:
// "-n" for negative numbers, "n %" and "-n %" for percentages, "‰" per mille, "¤n" and "(¤n)" for currency, groups of
// three digits.
struct NumberFormatInfo {
    std::string_view NegativeSign = "-";
    std::string_view PositiveSign = "+";
    std::string_view NumberDecimalSeparator = ".";
    std::string_view NumberGroupSeparator = ",";
    int NumberDecimalDigits = 2;
    std::string_view PercentSymbol = "%";
    std::string_view PerMilleSymbol = "\u2030";
    std::string_view PercentDecimalSeparator = ".";
    std::string_view PercentGroupSeparator = ",";
    int PercentDecimalDigits = 2;
    std::string_view CurrencySymbol = "\u00A4";
    std::string_view CurrencyDecimalSeparator = ".";
    std::string_view CurrencyGroupSeparator = ",";
    int CurrencyDecimalDigits = 2;
    std::string_view NaNSymbol = "NaN";
    std::string_view PositiveInfinitySymbol = "Infinity";
    std::string_view NegativeInfinitySymbol = "-Infinity";

    static const NumberFormatInfo& InvariantInfo();
    static const NumberFormatInfo& CurrentInfo() { return InvariantInfo(); }
};

namespace detail {
// A constant, so that every read and store sees the symbols at compile time, with no guard to test.
inline constexpr NumberFormatInfo kInvariantNumberFormat{};
}  // namespace detail

inline const NumberFormatInfo& NumberFormatInfo::InvariantInfo() {
    return detail::kInvariantNumberFormat;
}

// Anything that can tell which number symbols to format and parse with.
class IFormatProvider {
public:
    virtual ~IFormatProvider() = default;
    virtual const NumberFormatInfo& GetNumberFormat() const = 0;
};

class CultureInfo final : public IFormatProvider {
public:
    static const CultureInfo& InvariantCulture() {
        static const CultureInfo culture;
        return culture;
    }
    // Always the invariant culture (see above).
    static const CultureInfo& CurrentCulture() { return InvariantCulture(); }
    // The culture of the locale the process writes numbers in (LC_ALL, else LC_NUMERIC, else LANG), looked up on
    // every call, so a change of the environment shows at once.
    static const CultureInfo& DeviceCulture();
    // The culture of a locale name, language[_territory][.codeset][@modifier]: "ru_RU.UTF-8" writes "1,5", "de_CH"
    // "1.5". Its decimal and group separators are those the language (or, where it differs, the territory) writes
    // numbers with; its other symbols are the invariant culture's. "C", "POSIX", English and languages the table
    // does not know give the invariant culture.
    static const CultureInfo& OfLocale(std::string_view locale);

    // The invariant culture's name is the empty text; the others' are their language code, with the territory where
    // it decides ("ru", "de-CH").
    std::string_view Name() const { return name; }
    const NumberFormatInfo& NumberFormat() const { return numbers; }
    const NumberFormatInfo& GetNumberFormat() const override { return NumberFormat(); }

private:
    CultureInfo() = default;
    CultureInfo(std::string_view name, std::string_view decimalSeparator, std::string_view groupSeparator);

    std::string_view name;
    NumberFormatInfo numbers = NumberFormatInfo::InvariantInfo();
};

}  // namespace TorvaneInt::SmartVariables
