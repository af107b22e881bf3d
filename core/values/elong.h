#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "core/values/ScrambledNumber.h"
#include "platform/engine/Decimal.h"

namespace TorvaneInt::SmartVariables {

// A signed 64-bit integer kept scrambled in memory and used like the plain number; see eint for the rules every
// scrambled integer follows. There is no comparison, ordering or hash: callers compare the converted plain values.
class elong : public ScrambledInteger<elong, std::int64_t, TypeList<char16_t, std::uint8_t, std::int8_t, std::int32_t>,
                                      TypeList<char16_t, std::uint8_t>>,
              public IntegerConversions<
                  elong, std::int64_t, TypeList<std::int64_t, float, double, engine::Decimal>,
                  TypeList<char16_t, std::uint8_t, std::int8_t, std::int32_t, std::uint32_t, std::uint64_t>> {
public:
    static constexpr std::int64_t MaxValue = std::numeric_limits<std::int64_t>::max();
    static constexpr std::int64_t MinValue = std::numeric_limits<std::int64_t>::min();

    // Zero-initialised: reads 0 without touching the scrambler.
    elong() = default;
    // Also the implicit conversions from char16_t, uint8_t, int8_t, int32_t, uint32_t, int64_t; automatic encryption
    // off.
    template <typename V>
    requires OneOf<V, char16_t, std::uint8_t, std::int8_t, std::int32_t, std::uint32_t, std::int64_t> elong(V value)
        : elong(static_cast<std::int64_t>(value), false) {}  // NOLINT(google-explicit-constructor)
    elong(std::int64_t value, bool allowAutoEncrypt) : ScrambledInteger(value, allowAutoEncrypt) {}
    // A missing or empty text gives 0.
    elong(std::string_view text, TypeValue type) : ScrambledInteger(text, type) {}
};

}  // namespace TorvaneInt::SmartVariables
