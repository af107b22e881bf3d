#pragma once

namespace Project_Karvold {

// Registers the enemy soldiers, aggression areas and castle parts with the content loader.
void RegisterEnemyTypes();

}  // namespace Project_Karvold
