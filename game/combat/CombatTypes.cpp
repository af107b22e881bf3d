/*
 * Hands one registry to each component of the fight in turn. Arrow names Projectile as its base,
 * so Projectile goes in ahead of it.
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

void RegisterCombatTypes(engine::TypeRegistry& types) {
    Projectile::Register(types);
    Arrow::Register(types);
    ProjectilesPool::Register(types);
    UnitProjectilesController::Register(types);
    UnitShoot::Register(types);
    PlayerUnitsController::Register(types);
    EnemyUnitsController::Register(types);
}

}  // namespace Project_Karvold
