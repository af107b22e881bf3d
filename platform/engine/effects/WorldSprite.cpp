/*
 * Enters the sprite component, with its tint and size, in the caller's type registry.
 */
#include "platform/engine/effects/WorldSprite.h"

#include "platform/engine/TypeRegistry.h"

namespace engine {

void WorldSprite::Register(engine::TypeRegistry& types) {
    // As a static member, this may take pointers to the private fields.
    types.Register<WorldSprite>("WorldSprite")
        .Field("_color", &WorldSprite::_color)
        .Field("_size", &WorldSprite::_size);
}

}  // namespace engine
