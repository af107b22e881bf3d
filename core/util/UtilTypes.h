#pragma once

namespace engine {
class TypeRegistry;
}

namespace TorvaneInt::Extensions {

// Registers the utility components (Screenshoter, SceneLoader) with the content loader.
void RegisterUtilTypes(engine::TypeRegistry& types);

}  // namespace TorvaneInt::Extensions
