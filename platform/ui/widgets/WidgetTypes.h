#pragma once

namespace toolkit {

// Registers every widget component type (and the tweeners they rely on) with the type registry; calling it again
// is harmless.
void RegisterWidgetTypes();

}  // namespace toolkit
