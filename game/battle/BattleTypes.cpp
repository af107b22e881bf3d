/*
 * Hands the one registry to each battle component's own Register in turn, so that field names such
 * as those of Spawner are kept beside their class and not here.
 */
#include "game/battle/BattleTypes.h"

#include "game/battle/Battle.h"
#include "game/battle/BattleController.h"
#include "game/battle/Spawner.h"
#include "game/battle/SpawnerController.h"
#include "game/battle/StageRestrictedArea.h"
#include "game/battle/UnitPool.h"

namespace Project_Karvold {

void RegisterBattleTypes(engine::TypeRegistry& types) {
    Battle::Register(types);
    BattleController::Register(types);
    Spawner::Register(types);
    SpawnerController::Register(types);
    StageRestrictedArea::Register(types);
    UnitPool::Register(types);
}

}  // namespace Project_Karvold
