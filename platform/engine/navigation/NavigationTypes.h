#pragma once

namespace engine {

// Registers the navigation components and their fields for content and cloning; running it again is harmless.
void RegisterNavigationTypes();

}  // namespace engine
