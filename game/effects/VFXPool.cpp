/*
 * Registers the effect pool by name; its pooling comes from ObjectPool.
 */
#include "game/effects/VFXPool.h"

#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

void VFXPool::Register(engine::TypeRegistry& types) {
    types.Register<VFXPool>("VFXPool");
}

}  // namespace Project_Karvold
