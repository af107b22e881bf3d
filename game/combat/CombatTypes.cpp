/*
 * Gathers the Register calls of the fight's components behind one function, so a caller needs none
 * of their headers. Projectile goes ahead of Arrow, which names it as its base.
 */
#include "game/combat/CombatTypes.h"

#include "game/combat/Arrow.h"
#include "game/combat/EnemyUnitsController.h"
#include "game/combat/PlayerUnitsController.h"
#include "game/combat/Projectile.h"
#include "game/combat/ProjectilesPool.h"
#include "game/combat/UnitProjectilesController.h"
#include "game/combat/UnitShoot.h"

namespace Project_Karvold {

void RegisterCombatTypes() {
    Projectile::Register();
    Arrow::Register();
    ProjectilesPool::Register();
    UnitProjectilesController::Register();
    UnitShoot::Register();
    PlayerUnitsController::Register();
    EnemyUnitsController::Register();
}

}  // namespace Project_Karvold
