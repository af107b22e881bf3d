#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "core/values/ScrambledNumber.h"
#include "platform/engine/Decimal.h"

namespace TorvaneInt::SmartVariables {

// An unsigned 32-bit integer kept scrambled in memory and used like the plain number; see eint for the rules every
// scrambled integer follows. There is no comparison, ordering or hash: callers compare the converted plain values.
class euint
    : public ScrambledInteger<euint, std::uint32_t, TypeList<char16_t, std::uint8_t, std::uint32_t>,
                              TypeList<char16_t, std::uint8_t, std::uint32_t>>,
      public IntegerConversions<euint, std::uint32_t,
                                TypeList<std::uint32_t, std::int64_t, std::uint64_t, float, double, engine::Decimal>,
                                TypeList<char16_t, std::uint8_t, std::int8_t, std::int32_t>> {
public:
    static constexpr std::uint32_t MaxValue = 4294967295u;
    static constexpr std::uint32_t MinValue = 0u;

    // Zero-initialised: reads 0 without touching the scrambler.
    euint() = default;
    // Also the implicit conversions from char16_t, uint8_t, uint32_t; automatic encryption off.
    template <typename V>
    requires OneOf<V, char16_t, std::uint8_t, std::uint32_t> euint(V value)
        : euint(static_cast<std::uint32_t>(value), false) {}  // NOLINT(google-explicit-constructor)
    euint(std::uint32_t value, bool allowAutoEncrypt) : ScrambledInteger(value, allowAutoEncrypt) {}
    // A missing or empty text gives 0.
    euint(std::string_view text, TypeValue type) : ScrambledInteger(text, type) {}
};

}  // namespace TorvaneInt::SmartVariables
