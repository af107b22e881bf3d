#pragma once

namespace engine {

// Registers the physics components and their fields for content and cloning; running it again is harmless.
void RegisterPhysicsTypes();

}  // namespace engine
