/*
 * Hands the registry to each effects component's own Register in turn; a new component type needs
 * its line here to be registered with them.
 */
#include "platform/engine/effects/EffectsTypes.h"

#include "platform/engine/effects/BlurEffect.h"
#include "platform/engine/effects/MeshLook.h"
#include "platform/engine/effects/ParticleEmitter.h"
#include "platform/engine/effects/WorldSprite.h"

namespace engine {

void RegisterEffectsTypes(engine::TypeRegistry& types) {
    BlurEffect::Register(types);
    MeshLook::Register(types);
    ParticleEmitter::Register(types);
    WorldSprite::Register(types);
}

}  // namespace engine
