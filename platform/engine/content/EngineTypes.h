#pragma once

namespace engine {

class TypeRegistry;

// Registers the engine's own component and asset types that content may name. Call it, and every other layer's
// registration, before loading content; registering again is harmless.
void RegisterEngineTypes(engine::TypeRegistry& types);

}  // namespace engine
