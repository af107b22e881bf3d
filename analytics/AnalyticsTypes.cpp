/*
 * Passes the registration call on to the one analytics component registered here.
 */
#include "analytics/AnalyticsTypes.h"

#include "analytics/AppMetricaCustomEvents.h"

namespace Project_Karvold::Analytics {

void RegisterAnalyticsTypes() {
    AppMetricaCustomEvents::Register();
}

}  // namespace Project_Karvold::Analytics
