/*
 * Registers the projectile pool with the engine's type registry, declaring no fields.
 */
#include "game/combat/ProjectilesPool.h"

#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

void ProjectilesPool::Register(engine::TypeRegistry& types) {
    types.Register<ProjectilesPool>("ProjectilesPool");
}

}  // namespace Project_Karvold
