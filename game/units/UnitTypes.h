#pragma once

namespace Project_Karvold {

// Registers the unit building blocks with the content loader.
void RegisterUnitTypes();

}  // namespace Project_Karvold
