#pragma once

#include <cstddef>
#include <string_view>

#include "game/battle/ObjectPool.h"
#include "game/combat/Projectile.h"
#include "game/combat/ProjectilesFactory.h"

namespace Project_Karvold {

// The arrow pool's row of the pool design: projectiles are found by their template's object name only.
struct ProjectilesPoolConfig {
    using Pooled = Projectile;
    using Factory = ProjectilesFactory;
    static constexpr auto CREATE = &ProjectilesFactory::Create;
    static constexpr std::string_view FOLDER = "Prefabs/Projectiles";
    static constexpr std::string_view POOLED_TYPE = "Project_Karvold.Projectile";
    static constexpr std::nullptr_t NAME_KEY = nullptr;
};

// Hands out the projectiles of "Resources/Prefabs/Projectiles" (a component of the game scene).
class ProjectilesPool final : public ObjectPool<ProjectilesPoolConfig> {
public:
    static constexpr std::string_view PROJECTILES_FLODER = ProjectilesPoolConfig::FOLDER;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace Project_Karvold
