#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "core/values/ScrambledNumber.h"
#include "platform/engine/Decimal.h"

namespace TorvaneInt::SmartVariables {

// A signed 8-bit integer kept scrambled in memory and used like the plain number; see eint for the rules every
// scrambled integer follows. It has no operators. There is no comparison, ordering or hash: callers compare the
// converted plain values.
class esbyte
    : public ScrambledNumber<esbyte, std::int8_t, NumberStyles::Integer>,
      public IntegerConversions<esbyte, std::int8_t,
                                TypeList<std::int8_t, std::int32_t, std::int64_t, float, double, engine::Decimal>,
                                TypeList<char16_t, std::uint8_t, std::uint32_t, std::uint64_t>> {
public:
    static constexpr std::int8_t MaxValue = 127;
    static constexpr std::int8_t MinValue = -128;

    // Zero-initialised: reads 0 without touching the scrambler.
    esbyte() = default;
    // Also the implicit conversions from int8_t; automatic encryption off.
    template <typename V>
    requires OneOf<V, std::int8_t> esbyte(V value)
        : esbyte(static_cast<std::int8_t>(value), false) {}  // NOLINT(google-explicit-constructor)
    esbyte(std::int8_t value, bool allowAutoEncrypt) : ScrambledNumber(value, allowAutoEncrypt) {}
    // A missing or empty text gives 0.
    esbyte(std::string_view text, TypeValue type) : ScrambledNumber(text, type) {}
};

}  // namespace TorvaneInt::SmartVariables
