/*
 * Calls the registration function of each module in turn, so that a single call covers the engine,
 * the libraries and the game. It keeps no state and returns nothing. Session::Start runs it ahead
 * of the content database's LoadAll, so the types are known by the time content is read.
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

// The list is written out by hand: a module that gains a registration function takes part only
// once its call is added here. Nothing remembers an earlier call, so a process that starts several
// sessions runs every registration again for each one.
void RegisterContentTypes() {
    engine::RegisterEngineTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterEffectsTypes();
    engine::RegisterViewTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    toolkit::RegisterTweenTypes();
    toolkit::RegisterWidgetTypes();
    audio::RegisterAudioTypes();
    TorvaneInt::EventSystem::RegisterEventTypes();
    TorvaneInt::Extensions::RegisterUtilTypes();
    Project_Karvold::RegisterDataTypes();
    Project_Karvold::RegisterUnitTypes();
    Project_Karvold::RegisterEnemyTypes();
    Project_Karvold::RegisterBattleTypes();
    Project_Karvold::RegisterCombatTypes();
    Project_Karvold::RegisterEffectTypes();
    TorvaneInt::UI::RegisterFrameworkTypes();
    Project_Karvold::UI::RegisterScreenTypes();
    Project_Karvold::Analytics::RegisterAnalyticsTypes();
}

}  // namespace karvold_app
