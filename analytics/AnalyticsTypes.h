#pragma once

namespace Project_Karvold::Analytics {

// Registers the battle analytics component with the content loader.
void RegisterAnalyticsTypes();

}  // namespace Project_Karvold::Analytics
