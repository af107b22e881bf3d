/*
 * Registers the key shared by the data assets as a content field named _key.
 */
#include "game/data/GameEntity.h"

#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

void GameEntity::Register(engine::TypeRegistry& types) {
    types.Register<GameEntity>("GameEntity").Field("_key", &GameEntity::_key);
}

}  // namespace Project_Karvold
