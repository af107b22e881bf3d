#pragma once

namespace engine {

// Registers BlurEffect, ParticleEmitter and WorldSprite with the type registry; calling it again is harmless.
void RegisterEffectsTypes();

}  // namespace engine
