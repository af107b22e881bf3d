#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/values/CultureInfo.h"
#include "core/values/ScrambledNumber.h"
#include "core/values/ScrambledValue.h"
#include "core/values/TypeValue.h"
#include "platform/engine/Decimal.h"

namespace TorvaneInt::SmartVariables {

// A UTF-16 code unit kept scrambled in memory as its UTF-8 text. A lone surrogate cannot travel as UTF-8 and reads
// back as U+FFFD. It has no operators, comparison or hash.
class echar
    : public ScrambledValue<char16_t>,
      public IntegerConversions<
          echar, char16_t,
          TypeList<char16_t, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double, engine::Decimal>,
          TypeList<std::uint8_t, std::int8_t>> {
public:
    static constexpr char16_t MaxValue = 0xFFFF;
    static constexpr char16_t MinValue = 0;

    // Zero-initialised: reads U+0000 without touching the scrambler.
    echar() = default;
    // Also the implicit conversion from char; automatic encryption off.
    template <std::same_as<char16_t> V>
    echar(V value) : echar(value, false) {}  // NOLINT(google-explicit-constructor)
    echar(char16_t value, bool allowAutoEncrypt) : ScrambledValue(value, allowAutoEncrypt) {}
    // A missing or empty text gives U+0000.
    echar(std::string_view text, TypeValue type) : ScrambledValue(text, type) {}

    // The character as UTF-8, whatever the provider.
    std::string ToString() const;
    std::string ToString(const IFormatProvider&) const { return ToString(); }

    // Exactly one character of the basic plane; anything else fails with engine::FormatError.
    static echar Parse(std::string_view text);
    // `result` holds the character, or U+0000 when the text is not one character.
    static bool TryParse(std::string_view text, echar& result);
};

}  // namespace TorvaneInt::SmartVariables
