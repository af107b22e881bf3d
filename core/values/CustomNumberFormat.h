#pragma once

#include <string>
#include <string_view>

#include "core/values/CultureInfo.h"
#include "core/values/NumberBuffer.h"

// Custom numeric format strings, the same for every number type, on the number's digits (already taken to the
// type's precision: 7 digits for floats, 15 for doubles).
//
//   0  a digit, or a zero where the number has none       #  a digit where the number has one
//   .  the decimal separator (the first one only)          ,  between digits before the point: group separators;
//                                                             right before the point: divides by 1000 per comma
//   %  multiplies by 100 and shows the percent symbol      ‰  multiplies by 1000 and shows the per-mille symbol
//   E0 E+0 E-0 e0 e+0 e-0  scientific notation; the zeros give the exponent's least number of digits
//   'text' "text"  literal text                            \c  the character c itself
//   ;  separates sections: positive;negative;zero. The negative section shows no sign of its own; an empty or
//      missing negative section uses the first one with the sign; a value that rounds to zero takes the zero
//      section when there is one.
// Digits are rounded half away from zero at the last place the section shows. A zero, and a negative number that
// rounds to zero, shows no sign. Everything else, and a '\0', which ends the format, is copied as it is.
namespace TorvaneInt::SmartVariables::detail {

void FormatCustom(std::string& out, NumberBuffer& number, std::string_view format, const NumberFormatInfo& info);

}  // namespace TorvaneInt::SmartVariables::detail
