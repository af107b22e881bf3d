/*
 * Gathers the registration of the data types into one call, which has to run before content using
 * them is loaded. Types are not discovered by themselves: a new data type needs its header and its
 * own line here.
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

void RegisterDataTypes() {
    // Placed ahead of Currency, whose registration names GameEntity as its base.
    GameEntity::Register();
    PlayerStageNumber::Register();
    Currency::Register();
    Reinforcements::Register();
    PlayerSelectedUnit::Register();
    BattleObject::Register();
    StageInfo::Register();
    UnitInfo::Register();
    StagesDataBase::Register();
    UnitsDataBase::Register();
    StageUnits::Register();
    StageCastle::Register();
    Settings::Register();
}

}  // namespace Project_Karvold
