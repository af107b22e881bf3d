#pragma once

namespace engine {

class TypeRegistry;

// Registers the physics components and their fields for content and cloning; running it again is harmless.
void RegisterPhysicsTypes(engine::TypeRegistry& types);

}  // namespace engine
