#pragma once

#include "game/battle/ObjectFactory.h"
#include "game/data/UnitInfo.h"

namespace Project_Karvold {

// Makes the unit pool's clones.
class UnitFactory : public ObjectFactory<UnitInfo> {
public:
    UnitInfo& CreateUnit(engine::Transform& parent, const UnitInfo& prefab) const { return Create(parent, prefab); }
};

}  // namespace Project_Karvold
