#pragma once

namespace engine {

// Registers Camera with the type registry; calling it again is harmless.
void RegisterViewTypes();

}  // namespace engine
