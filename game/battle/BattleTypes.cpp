#include "game/battle/BattleTypes.h"

#include "game/battle/UnitPool.h"

namespace Project_Karvold {

void RegisterBattleTypes() {
    UnitPool::Register();
}

}  // namespace Project_Karvold
