#pragma once

#include <string_view>

// Number texts are written and read in one fixed culture, the invariant one: "." decimal separator, "," group
// separator, "-" negative sign, "NaN", "Infinity" and "-Infinity". Per-run scrambled texts never outlive their run
// and fixed-key texts are never exchanged, so no other culture is needed; the current culture is the invariant one.
namespace TorvaneInt::SmartVariables {

// The symbols numbers are written and read with. The layouts are the invariant culture's and are not configurable:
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

    // The invariant culture's name is the empty text.
    std::string_view Name() const { return {}; }
    const NumberFormatInfo& NumberFormat() const { return NumberFormatInfo::InvariantInfo(); }
    const NumberFormatInfo& GetNumberFormat() const override { return NumberFormat(); }

private:
    CultureInfo() = default;
};

}  // namespace TorvaneInt::SmartVariables
