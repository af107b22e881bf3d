#pragma once

namespace engine {
class TypeRegistry;
}

namespace karvold_app {

// Registers every type content may name: the engine's, the in-house library's and the game's.
void RegisterContentTypes(engine::TypeRegistry& types);

}  // namespace karvold_app
