#pragma once

namespace engine {
class TypeRegistry;
}

namespace toolkit {

// Registers every widget component type (and the tweeners they rely on) with the type registry; calling it again
// is harmless.
void RegisterWidgetTypes(engine::TypeRegistry& types);

}  // namespace toolkit
