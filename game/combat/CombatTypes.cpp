#include "game/combat/CombatTypes.h"

#include "game/combat/EnemyUnitsController.h"

namespace Project_Karvold {

void RegisterCombatTypes() {
    EnemyUnitsController::Register();
}

}  // namespace Project_Karvold
