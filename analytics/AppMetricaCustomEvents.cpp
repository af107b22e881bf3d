/*
 * Turns two battle channels into analytics events. The content loader fills the three registered
 * pointers, the first frame checks them and subscribes, and from then on the channels drive the
 * work. The start handler stores the stage number and the UTC time in the component, and the
 * finish handler reads both back to build its report, so a finish report relies on a start heard
 * before it. Destruction takes the handlers off again.
 */
#include "analytics/AppMetricaCustomEvents.h"

#include <string>

#include "core/values/CultureInfo.h"
#include "core/values/NumberText.h"
#include "game/data/GameEnums.h"
#include "game/data/PlayerStageNumber.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace Project_Karvold::Analytics {

using BattleHandler = TorvaneInt::EventSystem::CustomEvent::Handler;

std::string AppMetricaCustomEvents::DurationText(double seconds) {
    return TorvaneInt::SmartVariables::FormatNumber(
        seconds, {}, TorvaneInt::SmartVariables::CultureInfo::DeviceCulture().NumberFormat());
}

void AppMetricaCustomEvents::OnFirstFrame(const engine::Frame& /*frame*/) {
    // The flag makes a second call harmless: without it both handlers would be subscribed again.
    if (subscribed)
        return;
    // The pointers are checked before the first Subscribe, so a throw here leaves neither channel
    // holding a handler. The flag then stays false and OnDestroyed has nothing to undo.
    if (!_stageNumber)
        throw engine::NullReferenceError("The AppMetricaCustomEvents '" + name() +
                                         "' has no stage number (_stageNumber).");
    if (!_onBattleStart || !_onBattleFinished)
        throw engine::NullReferenceError("The AppMetricaCustomEvents '" + name() +
                                         "' is missing a battle channel (_onBattleStart, _onBattleFinished).");
    _onBattleStart->Subscribe(BattleHandler::Of<&AppMetricaCustomEvents::HandleBattleStart>(this));
    _onBattleFinished->Subscribe(BattleHandler::Of<&AppMetricaCustomEvents::HandleBattleFinished>(this));
    subscribed = true;
}

void AppMetricaCustomEvents::OnDestroyed() {
    if (!subscribed)
        return;
    // The channels outlive the scene.
    _onBattleStart->Unsubscribe(BattleHandler::Of<&AppMetricaCustomEvents::HandleBattleStart>(this));
    // Names the same method and object as the Subscribe call in OnFirstFrame. The two lists must
    // stay in step, or a channel would keep a handler for a destroyed component.
    _onBattleFinished->Unsubscribe(BattleHandler::Of<&AppMetricaCustomEvents::HandleBattleFinished>(this));
    subscribed = false;
}

void AppMetricaCustomEvents::HandleBattleStart(engine::Object*, const std::any&) {
    // Kept for the finish report as well, so that a change of the current stage before the battle
    // ends cannot move the result to another level.
    startedStageNumber = _stageNumber->Current();
    stageStartingDate = engine::DateTime::UtcNow();
    analytics_client::AnalyticsClient::In(sceneObject().world()->services())
        .ReportEvent(LEVEL_START, {{"level", std::to_string(startedStageNumber)}});
}

void AppMetricaCustomEvents::HandleBattleFinished(engine::Object*, const std::any& data) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing std::bad_any_cast.
    // The type must match exactly: an int with the same value is refused too.
    const auto* result = std::any_cast<BattleResults>(&data);
    if (!result)
        throw engine::InvalidCastError("The battle finished without a BattleResults value.");
    // Null for a value the enum table has no name for; the report then carries the number as text.
    const std::string* resultName =
        engine::EnumNames<BattleResults>::Table().NameOf(static_cast<std::int64_t>(*result));
    // The ticks are subtracted before the conversion to double, so the large absolute times cost
    // no precision. A difference of 2.5 times kTicksPerSecond gives 2.5 seconds.
    const double seconds = static_cast<double>(engine::DateTime::UtcNow().Ticks() - stageStartingDate.Ticks()) /
                           static_cast<double>(engine::DateTime::kTicksPerSecond);
    analytics_client::AnalyticsClient::In(sceneObject().world()->services())
        .ReportEvent(LEVEL_FINISH, {{"level", std::to_string(startedStageNumber)},
                                    {"result", resultName ? *resultName : std::to_string(static_cast<int>(*result))},
                                    {"time", DurationText(seconds)}});
}

void AppMetricaCustomEvents::Register(engine::TypeRegistry& types) {
    // OnFirstFrame throws if one of these three is still null, so content that uses the component
    // has to set them all.
    types.Register<AppMetricaCustomEvents>("AppMetricaCustomEvents")
        .Field("_stageNumber", &AppMetricaCustomEvents::_stageNumber)
        .Field("_onBattleStart", &AppMetricaCustomEvents::_onBattleStart)
        .Field("_onBattleFinished", &AppMetricaCustomEvents::_onBattleFinished);
}

}  // namespace Project_Karvold::Analytics
