/*
 * Gives a unit type's display name and tells whether the player's progress has unlocked it.
 * Neither answer is cached, so a new stage number counts from the next call.
 */
#include "game/data/UnitInfo.h"

#include "game/data/PlayerStageNumber.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/Localization.h"

namespace Project_Karvold {

std::string UnitInfo::Name() const {
    return toolkit::TextsIn(sceneObject().world()->services()).Get(_nameKey);
}

bool UnitInfo::IsUnlocked() const {
    if (!_stageNumber)
        throw engine::NullReferenceError();
    // With an unlock stage of 3, stage 2 is too early and stage 3 is enough; the default of 0 is
    // already met at stage 1.
    return _stageNumber->Current() >= _unlockStage;
}

void UnitInfo::Register(engine::TypeRegistry& types) {
    types.Register<UnitInfo>("UnitInfo")
        .Field("_nameKey", &UnitInfo::_nameKey)
        .Field("_unlockStage", &UnitInfo::_unlockStage)
        .Field("_maximumCount", &UnitInfo::_maximumCount)
        .Field("_stageNumber", &UnitInfo::_stageNumber);
}

}  // namespace Project_Karvold
