#pragma once

namespace engine {
class TypeRegistry;
}

namespace TorvaneInt::UI {

// Registers the form framework's and widgets' component types for content; the toolkit's widgets come first.
void RegisterFrameworkTypes(engine::TypeRegistry& types);

}  // namespace TorvaneInt::UI
