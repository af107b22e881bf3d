#pragma once

namespace Project_Karvold {

// Registers the components of the fight (ranged attack, player and enemy groups) with the content loader.
void RegisterCombatTypes();

}  // namespace Project_Karvold
