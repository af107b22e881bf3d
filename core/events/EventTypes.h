#pragma once

namespace engine {
class TypeRegistry;
}

namespace TorvaneInt::EventSystem {

// Registers the fifteen channel assets and the listener component with the content loader.
void RegisterEventTypes(engine::TypeRegistry& types);

}  // namespace TorvaneInt::EventSystem
