/*
 * Converts a double to a decimal by way of its decimal text, after rejecting what a decimal cannot
 * hold.
 */
#include "core/values/edouble.h"

#include <cmath>

#include "core/values/NumberText.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {

edouble::operator engine::Decimal() const {
    const double value = Get();
    constexpr double kDecimalRangeEnd = 79228162514264337593543950336.0;  // 2^96
    // Not-a-number compares false with everything, so the magnitude test alone would let it
    // through.
    if (!std::isfinite(value) || std::fabs(value) >= kDecimalRangeEnd) {
        throw engine::OverflowError("Value was either too large or too small for a Decimal.");
    }
    return engine::Decimal(DoubleDecimalText(value));
}

}  // namespace TorvaneInt::SmartVariables
