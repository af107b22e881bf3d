/*
 * Passes the given registry on to the battle analytics component, which registers itself.
 */
#include "analytics/AnalyticsTypes.h"

#include "analytics/AppMetricaCustomEvents.h"

namespace Project_Karvold::Analytics {

void RegisterAnalyticsTypes(engine::TypeRegistry& types) {
    AppMetricaCustomEvents::Register(types);
}

}  // namespace Project_Karvold::Analytics
