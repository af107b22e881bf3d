/*
 * Registers the navigation agent, surface and obstacle components by calling the static Register
 * of each type in turn.
 */
#include "platform/engine/navigation/NavigationTypes.h"

#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/NavMeshObstacle.h"
#include "platform/engine/navigation/NavMeshSurface.h"

namespace engine {

void RegisterNavigationTypes() {
    NavMeshAgent::Register();
    NavMeshSurface::Register();
    NavMeshObstacle::Register();
}

}  // namespace engine
