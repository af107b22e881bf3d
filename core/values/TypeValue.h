#pragma once

#include <cstdint>

namespace TorvaneInt::SmartVariables {

// What kind of text a scrambled value's text constructor receives.
enum class TypeValue : std::int32_t {
    Normal = 0,     // the plain text form of the value
    Encoded = 1,    // a text scrambled with the per-run key
    Encrypted = 2,  // a text scrambled with the fixed key
};

}  // namespace TorvaneInt::SmartVariables
