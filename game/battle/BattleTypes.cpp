/*
 * Gathers the Register calls of the battle components behind one function, so a component added to
 * the battle core needs its own line here to be registered with them.
 */
#include "game/battle/BattleTypes.h"

#include "game/battle/Battle.h"
#include "game/battle/BattleController.h"
#include "game/battle/Spawner.h"
#include "game/battle/SpawnerController.h"
#include "game/battle/StageRestrictedArea.h"
#include "game/battle/UnitPool.h"

namespace Project_Karvold {

void RegisterBattleTypes() {
    Battle::Register();
    BattleController::Register();
    Spawner::Register();
    SpawnerController::Register();
    StageRestrictedArea::Register();
    UnitPool::Register();
}

}  // namespace Project_Karvold
