#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "core/values/ScrambledNumber.h"
#include "platform/engine/Decimal.h"

namespace TorvaneInt::SmartVariables {

// An unsigned 64-bit integer kept scrambled in memory and used like the plain number; see eint for the rules every
// scrambled integer follows. There is no comparison, ordering or hash: callers compare the converted plain values.
class eulong
    : public ScrambledInteger<eulong, std::uint64_t, TypeList<char16_t, std::uint8_t, std::uint32_t, std::uint64_t>,
                              TypeList<char16_t, std::uint8_t, std::uint32_t, std::uint64_t>>,
      public IntegerConversions<
          eulong, std::uint64_t, TypeList<std::uint64_t, float, double, engine::Decimal>,
          TypeList<char16_t, std::uint8_t, std::int8_t, std::int32_t, std::uint32_t, std::int64_t>> {
public:
    static constexpr std::uint64_t MaxValue = std::numeric_limits<std::uint64_t>::max();
    static constexpr std::uint64_t MinValue = 0u;

    // Zero-initialised: reads 0 without touching the scrambler.
    eulong() = default;
    // Also the implicit conversions from char16_t, uint8_t, uint32_t, uint64_t; automatic encryption off.
    template <typename V>
    requires OneOf<V, char16_t, std::uint8_t, std::uint32_t, std::uint64_t> eulong(V value)
        : eulong(static_cast<std::uint64_t>(value), false) {}  // NOLINT(google-explicit-constructor)
    eulong(std::uint64_t value, bool allowAutoEncrypt) : ScrambledInteger(value, allowAutoEncrypt) {}
    // A missing or empty text gives 0.
    eulong(std::string_view text, TypeValue type) : ScrambledInteger(text, type) {}
};

}  // namespace TorvaneInt::SmartVariables
