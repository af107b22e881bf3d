#pragma once

namespace engine {
class TypeRegistry;
}

namespace Project_Karvold {

// Registers the components of the fight (ranged attack, player and enemy groups) with the content loader.
void RegisterCombatTypes(engine::TypeRegistry& types);

}  // namespace Project_Karvold
