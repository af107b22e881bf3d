#pragma once

#include <cstdint>

#include "core/values/ScrambledValue.h"

namespace TorvaneInt::SmartVariables {

// Editor hints on smart-variable fields: the limits a field's editor offers. Nothing in the running game reads them.
template <class V>
concept AttributeNumber =
    OneOf<V, std::uint8_t, std::int8_t, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double>;

class aMinAttribute {
public:
    template <AttributeNumber V>
    explicit aMinAttribute(V minimum) : min(static_cast<double>(minimum)) {}
    const double min;
};

class aMaxAttribute {
public:
    template <AttributeNumber V>
    explicit aMaxAttribute(V maximum) : max(static_cast<double>(maximum)) {}
    const double max;
};

class aRangeAttribute {
public:
    template <AttributeNumber V>
    aRangeAttribute(V minimum, V maximum) : min(static_cast<double>(minimum)), max(static_cast<double>(maximum)) {}
    const double min;
    const double max;
};

}  // namespace TorvaneInt::SmartVariables
