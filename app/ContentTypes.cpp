/*
 * Fills one engine::TypeRegistry by handing it to each module's own register function in turn. The
 * registry belongs to the caller, and nothing is kept here between calls. A type added to one of
 * these module functions needs no change here, while a new module needs both its header and its
 * call added.
 */
#include "app/ContentTypes.h"

#include "analytics/AnalyticsTypes.h"
#include "core/events/EventTypes.h"
#include "core/util/UtilTypes.h"
#include "game/battle/BattleTypes.h"
#include "game/combat/CombatTypes.h"
#include "game/data/DataTypes.h"
#include "game/effects/EffectTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/units/UnitTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/content/EngineTypes.h"
#include "platform/engine/effects/EffectsTypes.h"
#include "platform/engine/navigation/NavigationTypes.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/view/ViewTypes.h"
#include "platform/ui/tween/TweenTypes.h"
#include "platform/ui/widgets/WidgetTypes.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/screens/ScreenTypes.h"

namespace karvold_app {

void RegisterContentTypes(engine::TypeRegistry& types) {
    // The calls run from the engine's layers through the toolkit and audio to the game's own
    // types, then its screens and analytics. An exception from one of them goes straight to the
    // caller and skips the calls after it.
    engine::RegisterEngineTypes(types);
    engine::RegisterAnimationTypes(types);
    engine::RegisterEffectsTypes(types);
    engine::RegisterViewTypes(types);
    engine::RegisterPhysicsTypes(types);
    engine::RegisterNavigationTypes(types);
    toolkit::RegisterTweenTypes(types);
    toolkit::RegisterWidgetTypes(types);
    audio::RegisterAudioTypes(types);
    TorvaneInt::EventSystem::RegisterEventTypes(types);
    TorvaneInt::Extensions::RegisterUtilTypes(types);
    Project_Karvold::RegisterDataTypes(types);
    Project_Karvold::RegisterUnitTypes(types);
    Project_Karvold::RegisterEnemyTypes(types);
    Project_Karvold::RegisterBattleTypes(types);
    Project_Karvold::RegisterCombatTypes(types);
    Project_Karvold::RegisterEffectTypes(types);
    TorvaneInt::UI::RegisterFrameworkTypes(types);
    Project_Karvold::UI::RegisterScreenTypes(types);
    Project_Karvold::Analytics::RegisterAnalyticsTypes(types);
}

}  // namespace karvold_app
