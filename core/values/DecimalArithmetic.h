#pragma once

#include <cstdint>

#include "platform/engine/Decimal.h"

// The decimal type's arithmetic with an integer right operand, and its conversions to and from the other number
// types. Results are exact when they fit 96 bits at some scale up to 28, and are otherwise rounded half to even to
// the most places that fit; an integral part beyond 96 bits fails with engine::OverflowError.
namespace TorvaneInt::SmartVariables::DecimalArithmetic {

engine::Decimal Add(const engine::Decimal& l, std::int32_t r);
engine::Decimal Subtract(const engine::Decimal& l, std::int32_t r);
engine::Decimal Multiply(const engine::Decimal& l, std::int32_t r);
// Keeps the dividend's places, adding more only while the quotient is not exact: 1.00 / 2 is 0.50, 1 / 3 has 28.
// Division by zero fails with engine::DivideByZeroError.
engine::Decimal Divide(const engine::Decimal& l, std::int32_t r);
// The dividend's sign and places; by zero fails with engine::DivideByZeroError.
engine::Decimal Remainder(const engine::Decimal& l, std::int32_t r);

engine::Decimal FromInteger(std::int64_t value);
engine::Decimal FromInteger(std::uint64_t value);

// Truncated toward zero; beyond the target's range fails with engine::OverflowError.
std::int64_t ToInt64(const engine::Decimal& value);
std::uint64_t ToUInt64(const engine::Decimal& value);
// Nearest double to the decimal's value.
double ToDouble(const engine::Decimal& value);

}  // namespace TorvaneInt::SmartVariables::DecimalArithmetic
