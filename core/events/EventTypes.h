#pragma once

namespace TorvaneInt::EventSystem {

// Registers the fifteen channel assets and the listener component with the content loader.
void RegisterEventTypes();

}  // namespace TorvaneInt::EventSystem
