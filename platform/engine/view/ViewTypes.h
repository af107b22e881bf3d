#pragma once

namespace engine {

class TypeRegistry;

// Registers Camera with the type registry; calling it again is harmless.
void RegisterViewTypes(engine::TypeRegistry& types);

}  // namespace engine
