/*
 * Holds the checked conversions from a decimal to the character and integer types of at most 32
 * bits, which all pass through one 64-bit helper.
 */
#include "core/values/edecimal.h"

#include <limits>

#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {
namespace {

template <typename T>
T Narrow(const engine::Decimal& value, const char* message) {
    const std::int64_t whole = DecimalArithmetic::ToInt64(value);
    if (whole < std::numeric_limits<T>::min() || whole > std::numeric_limits<T>::max()) {
        throw engine::OverflowError(message);
    }
    return static_cast<T>(whole);
}

}  // namespace

edecimal::operator char16_t() const {
    return Narrow<char16_t>(Get(), "Value was either too large or too small for a character.");
}
edecimal::operator std::uint8_t() const {
    return Narrow<std::uint8_t>(Get(), "Value was either too large or too small for an unsigned byte.");
}
edecimal::operator std::int8_t() const {
    return Narrow<std::int8_t>(Get(), "Value was either too large or too small for a signed byte.");
}
edecimal::operator std::int32_t() const {
    return Narrow<std::int32_t>(Get(), "Value was either too large or too small for an Int32.");
}
edecimal::operator std::uint32_t() const {
    return Narrow<std::uint32_t>(Get(), "Value was either too large or too small for a UInt32.");
}

}  // namespace TorvaneInt::SmartVariables
