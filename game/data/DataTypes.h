#pragma once

namespace Project_Karvold {

// Registers the catalogue, progress and settings types with the content loader.
void RegisterDataTypes();

}  // namespace Project_Karvold
