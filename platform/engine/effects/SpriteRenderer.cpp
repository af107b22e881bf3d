/*
 * Registers the sprite's tint and size with the type registry under their field names.
 */
#include "platform/engine/effects/SpriteRenderer.h"

#include "platform/engine/TypeRegistry.h"

namespace engine {

void SpriteRenderer::Register() {
    TypeRegistry::Instance().Register<SpriteRenderer>("SpriteRenderer").Field("_color", &SpriteRenderer::_color)
        .Field("_size", &SpriteRenderer::_size);
}

}  // namespace engine
