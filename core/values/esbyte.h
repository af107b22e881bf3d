#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "core/values/DecimalArithmetic.h"
#include "core/values/ScrambledNumber.h"
#include "platform/engine/Decimal.h"

namespace TorvaneInt::SmartVariables {

// A signed 8-bit integer kept scrambled in memory and used like the plain number; see eint for the rules every
// scrambled integer follows. It has no operators. There is no comparison, ordering or hash: callers compare the
// converted plain values.
class esbyte : public ScrambledNumber<esbyte, std::int8_t, NumberStyles::Integer> {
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

    operator std::int8_t() const {
        return static_cast<std::int8_t>(this->Get());
    }  // NOLINT(google-explicit-constructor)
    operator std::int32_t() const {
        return static_cast<std::int32_t>(this->Get());
    }  // NOLINT(google-explicit-constructor)
    operator std::int64_t() const {
        return static_cast<std::int64_t>(this->Get());
    }                                                                     // NOLINT(google-explicit-constructor)
    operator float() const { return static_cast<float>(this->Get()); }    // NOLINT(google-explicit-constructor)
    operator double() const { return static_cast<double>(this->Get()); }  // NOLINT(google-explicit-constructor)
    operator engine::Decimal() const {
        return DecimalArithmetic::FromInteger(static_cast<std::int64_t>(this->Get()));
    }  // NOLINT(google-explicit-constructor)
    // Keep the low bits; a negative value becomes the unsigned type's two's-complement pattern.
    explicit operator char16_t() const { return static_cast<char16_t>(this->Get()); }
    explicit operator std::uint8_t() const { return static_cast<std::uint8_t>(this->Get()); }
    explicit operator std::uint32_t() const { return static_cast<std::uint32_t>(this->Get()); }
    explicit operator std::uint64_t() const { return static_cast<std::uint64_t>(this->Get()); }
};

}  // namespace TorvaneInt::SmartVariables
