#include "platform/engine/navigation/NavigationTypes.h"

#include "platform/engine/navigation/NavAgent.h"
#include "platform/engine/navigation/NavBlocker.h"
#include "platform/engine/navigation/NavGround.h"

namespace engine {

void RegisterNavigationTypes() {
    NavAgent::Register();
    NavGround::Register();
    NavBlocker::Register();
}

}  // namespace engine
