#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "core/values/CultureInfo.h"
#include "core/values/ScrambledValue.h"
#include "core/values/TypeValue.h"

namespace TorvaneInt::SmartVariables {

// A bool kept scrambled in memory as the text "True" or "False". It has no operators, comparison or hash.
class ebool : public ScrambledValue<bool> {
public:
    static constexpr std::string_view FalseString = "False";
    static constexpr std::string_view TrueString = "True";

    // Zero-initialised: reads false without touching the scrambler.
    ebool() = default;
    // Also the implicit conversion from bool; automatic encryption off. Nothing else converts.
    template <std::same_as<bool> V>
    ebool(V value) : ebool(value, false) {}  // NOLINT(google-explicit-constructor)
    ebool(bool value, bool allowAutoEncrypt) : ScrambledValue(value, allowAutoEncrypt) {}
    // A missing or empty text gives false.
    ebool(std::string_view text, TypeValue type) : ScrambledValue(text, type) {}

    operator bool() const { return Get(); }  // NOLINT(google-explicit-constructor)

    // "True" or "False", whatever the provider.
    std::string ToString() const { return std::string(Get() ? TrueString : FalseString); }
    std::string ToString(const IFormatProvider&) const { return ToString(); }

    // "True" or "False" in any letter case, with white space around; anything else, the empty text included, fails
    // with engine::FormatError.
    static ebool Parse(std::string_view text);
    // `result` holds the parsed value, or false when parsing fails.
    static bool TryParse(std::string_view text, ebool& result);
};

}  // namespace TorvaneInt::SmartVariables
