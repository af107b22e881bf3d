#pragma once

namespace Project_Karvold {

// Registers the battle core's components with the content loader.
void RegisterBattleTypes();

}  // namespace Project_Karvold
