#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "core/values/ScrambledNumber.h"
#include "platform/engine/Decimal.h"

namespace TorvaneInt::SmartVariables {

// An unsigned 8-bit integer kept scrambled in memory and used like the plain number; see eint for the rules every
// scrambled integer follows. It has no operators. There is no comparison, ordering or hash: callers compare the
// converted plain values.
class ebyte : public ScrambledNumber<ebyte, std::uint8_t, NumberStyles::Integer>,
              public IntegerConversions<ebyte, std::uint8_t,
                                        TypeList<std::uint8_t, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t,
                                                 float, double, engine::Decimal>,
                                        TypeList<char16_t, std::int8_t>> {
public:
    static constexpr std::uint8_t MaxValue = 255;
    static constexpr std::uint8_t MinValue = 0;

    // Zero-initialised: reads 0 without touching the scrambler.
    ebyte() = default;
    // Also the implicit conversions from uint8_t; automatic encryption off.
    template <typename V>
    requires OneOf<V, std::uint8_t> ebyte(V value)
        : ebyte(static_cast<std::uint8_t>(value), false) {}  // NOLINT(google-explicit-constructor)
    ebyte(std::uint8_t value, bool allowAutoEncrypt) : ScrambledNumber(value, allowAutoEncrypt) {}
    // A missing or empty text gives 0.
    ebyte(std::string_view text, TypeValue type) : ScrambledNumber(text, type) {}
};

}  // namespace TorvaneInt::SmartVariables
