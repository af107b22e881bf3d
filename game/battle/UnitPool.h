#pragma once

#include <string_view>

#include "game/battle/ObjectPool.h"
#include "game/battle/UnitFactory.h"
#include "game/data/UnitInfo.h"

namespace Project_Karvold {

// The unit pool's row of the pool design: units are also found by their name key, in any letter case.
struct UnitPoolConfig {
    using Pooled = UnitInfo;
    using Factory = UnitFactory;
    static constexpr auto CREATE = &UnitFactory::CreateUnit;
    static constexpr std::string_view FOLDER = "Prefabs/Units/Battle";
    static constexpr std::string_view POOLED_TYPE = "Project_Karvold.UnitInfo";
    static constexpr auto NAME_KEY = &UnitInfo::NameKey;
};

// Hands out the battle units of "Resources/Prefabs/Units/Battle" (a component of the game scene).
class UnitPool final : public ObjectPool<UnitPoolConfig> {
public:
    static constexpr std::string_view UNIT_FLODER = UnitPoolConfig::FOLDER;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace Project_Karvold
