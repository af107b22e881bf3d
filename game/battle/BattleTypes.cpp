#include "game/battle/BattleTypes.h"

#include "game/battle/Battle.h"
#include "game/battle/BattleController.h"
#include "game/battle/Spawner.h"
#include "game/battle/UnitPool.h"

namespace Project_Karvold {

void RegisterBattleTypes() {
    Battle::Register();
    BattleController::Register();
    Spawner::Register();
    UnitPool::Register();
}

}  // namespace Project_Karvold
