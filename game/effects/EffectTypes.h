#pragma once

namespace engine {
class TypeRegistry;
}

namespace Project_Karvold {

// Registers the visual effect types with the content loader.
void RegisterEffectTypes(engine::TypeRegistry& types);

}  // namespace Project_Karvold
