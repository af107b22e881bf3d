#pragma once

namespace engine {
class TypeRegistry;
}

namespace Project_Karvold {

// Registers the unit building blocks with the content loader.
void RegisterUnitTypes(engine::TypeRegistry& types);

}  // namespace Project_Karvold
