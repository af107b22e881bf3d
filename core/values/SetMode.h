#pragma once

#include <cstdint>

namespace TorvaneInt::SmartVariables {

// How a store is meant to be made. Kept for callers that name it; smart variables go by SetAsSilent instead.
enum class SetMode : std::int32_t {
    Normal = 0,
    Silent = 1,
};

}  // namespace TorvaneInt::SmartVariables
