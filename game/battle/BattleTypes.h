#pragma once

namespace engine {
class TypeRegistry;
}

namespace Project_Karvold {

// Registers the battle core's components with the content loader.
void RegisterBattleTypes(engine::TypeRegistry& types);

}  // namespace Project_Karvold
