#pragma once

namespace engine {
class TypeRegistry;
}

namespace Project_Karvold {

// Registers the enemy soldiers, aggression areas and castle parts with the content loader.
void RegisterEnemyTypes(engine::TypeRegistry& types);

}  // namespace Project_Karvold
