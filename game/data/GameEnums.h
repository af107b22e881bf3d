/*
 * Defines the unit, owner and battle enums with explicit values and fixed underlying types, then
 * lists their names and values again for KARVOLD_ENUM. The two lists are written by hand, so a
 * change to one must be repeated in the other.
 */
#pragma once

#include <cstdint>

#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

enum class UnitStates : std::uint8_t { None = 0, Idle = 1, Walk = 2, Fight = 3, Disappear = 4, Dead = 5, Hide = 6 };

enum class Owners : std::int32_t { Player = 0, AI = 1 };

enum class BattleStates : std::int32_t { Started = 0, Finished = 1 };

enum class BattleResults : std::int32_t { Victory = 0, Defeat = 1 };

}  // namespace Project_Karvold

KARVOLD_ENUM(Project_Karvold::UnitStates, {"None", 0}, {"Idle", 1}, {"Walk", 2}, {"Fight", 3}, {"Disappear", 4},
             {"Dead", 5}, {"Hide", 6});
KARVOLD_ENUM(Project_Karvold::Owners, {"Player", 0}, {"AI", 1});
KARVOLD_ENUM(Project_Karvold::BattleStates, {"Started", 0}, {"Finished", 1});
KARVOLD_ENUM(Project_Karvold::BattleResults, {"Victory", 0}, {"Defeat", 1});
