/*
 * Passes one registry to the agent, ground and blocker components in turn, leaving each to
 * register its own type.
 */
#include "platform/engine/navigation/NavigationTypes.h"

#include "platform/engine/navigation/NavAgent.h"
#include "platform/engine/navigation/NavBlocker.h"
#include "platform/engine/navigation/NavGround.h"

namespace engine {

void RegisterNavigationTypes(engine::TypeRegistry& types) {
    NavAgent::Register(types);
    NavGround::Register(types);
    NavBlocker::Register(types);
}

}  // namespace engine
