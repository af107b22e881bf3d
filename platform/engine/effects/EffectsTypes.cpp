/*
 * Gathers the registration of four effect components behind one call, leaving each class to
 * describe itself in its static Register.
 */
#include "platform/engine/effects/EffectsTypes.h"

#include "platform/engine/effects/BlurEffect.h"
#include "platform/engine/effects/MeshRenderer.h"
#include "platform/engine/effects/ParticleSystem.h"
#include "platform/engine/effects/SpriteRenderer.h"

namespace engine {

void RegisterEffectsTypes() {
    BlurEffect::Register();
    MeshRenderer::Register();
    ParticleSystem::Register();
    SpriteRenderer::Register();
}

}  // namespace engine
