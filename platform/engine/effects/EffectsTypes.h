#pragma once

namespace engine {

// Registers BlurEffect, ParticleSystem and SpriteRenderer with the type registry; calling it again is harmless.
void RegisterEffectsTypes();

}  // namespace engine
