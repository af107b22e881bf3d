#include "game/combat/CombatTypes.h"

namespace Project_Karvold {

void RegisterCombatTypes() {}

}  // namespace Project_Karvold
