/*
 * Gathers the Register calls of the game's data types in one place, so a single call makes them
 * known to the type registry.
 */
#include "game/data/DataTypes.h"

#include "game/data/BattleObject.h"
#include "game/data/Currency.h"
#include "game/data/GameEntity.h"
#include "game/data/PlayerSelectedUnit.h"
#include "game/data/PlayerStageNumber.h"
#include "game/data/Reinforcements.h"
#include "game/data/Settings.h"
#include "game/data/StageInfo.h"
#include "game/data/StageRegistry.h"
#include "game/data/StagesDataBase.h"
#include "game/data/UnitInfo.h"
#include "game/data/UnitsDataBase.h"

namespace Project_Karvold {

void RegisterDataTypes(engine::TypeRegistry& types) {
    // GameEntity goes first, ahead of Currency, which names it as its base. A new data type needs
    // its own line here.
    GameEntity::Register(types);
    PlayerStageNumber::Register(types);
    Currency::Register(types);
    Reinforcements::Register(types);
    PlayerSelectedUnit::Register(types);
    BattleObject::Register(types);
    StageInfo::Register(types);
    UnitInfo::Register(types);
    StagesDataBase::Register(types);
    UnitsDataBase::Register(types);
    StageUnits::Register(types);
    StageCastle::Register(types);
    Settings::Register(types);
}

}  // namespace Project_Karvold
