#pragma once

namespace TorvaneInt::UI {

// Registers the form framework's and widgets' component types for content; the toolkit's widgets come first.
void RegisterFrameworkTypes();

}  // namespace TorvaneInt::UI
