#pragma once

namespace karvold_app {

// Registers every type content may name: the engine's, the in-house library's and the game's.
void RegisterContentTypes();

}  // namespace karvold_app
