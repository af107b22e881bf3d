#pragma once

namespace engine {
class TypeRegistry;
}

namespace Project_Karvold::UI {

// Registers the screens, forms and HUD widgets with the type registry; calling it again is harmless.
void RegisterScreenTypes(engine::TypeRegistry& types);

}  // namespace Project_Karvold::UI
