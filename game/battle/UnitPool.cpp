/*
 * Adds the unit pool to the type registry under "UnitPool".
 */
#include "game/battle/UnitPool.h"

#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

void UnitPool::Register(engine::TypeRegistry& types) {
    types.Register<UnitPool>("UnitPool");
}

}  // namespace Project_Karvold
