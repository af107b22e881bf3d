#pragma once

namespace engine {

class TypeRegistry;

// Registers BlurEffect, ParticleEmitter and WorldSprite with the type registry; calling it again is harmless.
void RegisterEffectsTypes(engine::TypeRegistry& types);

}  // namespace engine
