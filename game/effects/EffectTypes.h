#pragma once

namespace Project_Karvold {

// Registers the visual effect types with the content loader.
void RegisterEffectTypes();

}  // namespace Project_Karvold
