#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "core/events/TorvaneEvent.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Decimal.h"

// The channel assets content names by type. Each only fixes the payload of its base.
namespace TorvaneInt::EventSystem {

class EmptyEvent : public TorvaneEvent<> {};
class BoolEvent : public TorvaneEvent<bool> {};
class ByteEvent : public TorvaneEvent<std::uint8_t> {};
class SByteEvent : public TorvaneEvent<std::int8_t> {};
class CharEvent : public TorvaneEvent<char16_t> {};
class IntEvent : public TorvaneEvent<std::int32_t> {};
class UIntEvent : public TorvaneEvent<std::uint32_t> {};
class LongEvent : public TorvaneEvent<std::int64_t> {};
class ULongEvent : public TorvaneEvent<std::uint64_t> {};
class FloatEvent : public TorvaneEvent<float> {};
class DoubleEvent : public TorvaneEvent<double> {};
class DecimalEvent : public TorvaneEvent<engine::Decimal> {};
class DateTimeEvent : public TorvaneEvent<engine::DateTime> {};
class StringEvent : public TorvaneEvent<std::string> {};
// Any object or none: an empty std::any is the null payload, and value types (a battle result) travel boxed in it.
class CustomEvent : public TorvaneEvent<std::any> {};

extern template class TorvaneEvent<bool>;
extern template class TorvaneEvent<std::uint8_t>;
extern template class TorvaneEvent<std::int8_t>;
extern template class TorvaneEvent<char16_t>;
extern template class TorvaneEvent<std::int32_t>;
extern template class TorvaneEvent<std::uint32_t>;
extern template class TorvaneEvent<std::int64_t>;
extern template class TorvaneEvent<std::uint64_t>;
extern template class TorvaneEvent<float>;
extern template class TorvaneEvent<double>;
extern template class TorvaneEvent<engine::Decimal>;
extern template class TorvaneEvent<engine::DateTime>;
extern template class TorvaneEvent<std::string>;
extern template class TorvaneEvent<std::any>;

}  // namespace TorvaneInt::EventSystem
