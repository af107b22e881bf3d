#pragma once

namespace engine {

// Registers the animation components with the type registry; calling it again is harmless.
void RegisterAnimationTypes();

}  // namespace engine
