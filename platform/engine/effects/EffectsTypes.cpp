#include "platform/engine/effects/EffectsTypes.h"

#include "platform/engine/effects/BlurEffect.h"
#include "platform/engine/effects/MeshLook.h"
#include "platform/engine/effects/ParticleEmitter.h"
#include "platform/engine/effects/WorldSprite.h"

namespace engine {

void RegisterEffectsTypes() {
    BlurEffect::Register();
    MeshLook::Register();
    ParticleEmitter::Register();
    WorldSprite::Register();
}

}  // namespace engine
