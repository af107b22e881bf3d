#pragma once

namespace engine {

class TypeRegistry;

// Registers the navigation components and their fields for content and cloning; running it again is harmless.
void RegisterNavigationTypes(engine::TypeRegistry& types);

}  // namespace engine
