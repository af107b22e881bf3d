#pragma once

namespace engine {
class TypeRegistry;
}

namespace Project_Karvold {

// Registers the catalogue, progress and settings types with the content loader.
void RegisterDataTypes(engine::TypeRegistry& types);

}  // namespace Project_Karvold
