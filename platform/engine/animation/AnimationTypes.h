#pragma once

namespace engine {

class TypeRegistry;

// Registers the animation components with the type registry; calling it again is harmless.
void RegisterAnimationTypes(engine::TypeRegistry& types);

}  // namespace engine
