#pragma once

#include <any>
#include <string>
#include <string_view>

#include "core/events/Channels.h"
#include "platform/engine/Component.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Object.h"

namespace Project_Karvold {
class PlayerStageNumber;
}

namespace Project_Karvold::Analytics {

// Reports every battle to the analytics service (a component of the game scene): "level_start" with the stage
// number when it starts, "level_finish" with the stage it started on, its result and its duration when it ends.
// Hears the two channels from its first frame to its destruction.
class AppMetricaCustomEvents : public engine::Component {
public:
    static constexpr std::string_view LEVEL_START = "level_start";
    static constexpr std::string_view LEVEL_FINISH = "level_finish";

    // Seconds in the general number format: up to 15 significant digits, the device culture's decimal separator (the
    // process's locale: "83,25" under ru_RU), an exponent only for the very large and the very small ("83.25",
    // "0.02", "1E+15").
    static std::string DurationText(double seconds);

    void OnFirstFrame(const engine::Frame& frame) override;
    void OnDestroyed() override;

    static void Register(engine::TypeRegistry& types);

private:
    void HandleBattleStart(engine::Object* sender, const std::any& data);
    // The payload is a BattleResults value; anything else is an InvalidCastError and nothing is reported.
    void HandleBattleFinished(engine::Object* sender, const std::any& data);

    PlayerStageNumber* _stageNumber = nullptr;
    TorvaneInt::EventSystem::CustomEvent* _onBattleStart = nullptr;
    TorvaneInt::EventSystem::CustomEvent* _onBattleFinished = nullptr;

    int startedStageNumber = 0;
    engine::DateTime stageStartingDate;
    bool subscribed = false;
};

}  // namespace Project_Karvold::Analytics
