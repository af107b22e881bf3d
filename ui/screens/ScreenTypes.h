#pragma once

namespace Project_Karvold::UI {

// Registers the screens, forms and HUD widgets with the type registry; calling it again is harmless.
void RegisterScreenTypes();

}  // namespace Project_Karvold::UI
