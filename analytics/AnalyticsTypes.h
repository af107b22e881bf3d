#pragma once

namespace engine {
class TypeRegistry;
}

namespace Project_Karvold::Analytics {

// Registers the battle analytics component with the content loader.
void RegisterAnalyticsTypes(engine::TypeRegistry& types);

}  // namespace Project_Karvold::Analytics
