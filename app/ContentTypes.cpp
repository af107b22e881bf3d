#include "app/ContentTypes.h"

#include "core/events/EventTypes.h"
#include "game/data/DataTypes.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/content/EngineTypes.h"
#include "platform/engine/effects/EffectsTypes.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/view/ViewTypes.h"

namespace karvold_app {

void RegisterContentTypes() {
    engine::RegisterEngineTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterEffectsTypes();
    engine::RegisterViewTypes();
    engine::RegisterPhysicsTypes();
    TorvaneInt::EventSystem::RegisterEventTypes();
    Project_Karvold::RegisterDataTypes();
}

}  // namespace karvold_app
