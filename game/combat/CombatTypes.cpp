#include "game/combat/CombatTypes.h"

#include "game/combat/PlayerUnitsController.h"

namespace Project_Karvold {

void RegisterCombatTypes() {
    PlayerUnitsController::Register();
}

}  // namespace Project_Karvold
