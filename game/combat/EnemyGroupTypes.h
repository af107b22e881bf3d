#pragma once

#include <cstdint>

#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

// Where a group's soldiers stand (on the ground or on a castle part) and whether they attack on their own.
enum class EnemyGroupTypes : std::int32_t {
    GroundAgressive = 0,
    GroundPassive = 1,
    UpperAgressive = 2,
    UpperPassive = 3
};

constexpr bool IsUpper(EnemyGroupTypes type) {
    return type == EnemyGroupTypes::UpperAgressive || type == EnemyGroupTypes::UpperPassive;
}
constexpr bool IsAgressive(EnemyGroupTypes type) {
    return type == EnemyGroupTypes::GroundAgressive || type == EnemyGroupTypes::UpperAgressive;
}

}  // namespace Project_Karvold

KARVOLD_ENUM(Project_Karvold::EnemyGroupTypes, {"GroundAgressive", 0}, {"GroundPassive", 1}, {"UpperAgressive", 2},
             {"UpperPassive", 3});
