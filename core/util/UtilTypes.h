#pragma once

namespace TorvaneInt::Extensions {

// Registers the utility components (Screenshoter, SceneLoader) with the content loader.
void RegisterUtilTypes();

}  // namespace TorvaneInt::Extensions
