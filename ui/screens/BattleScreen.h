#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/events/Channels.h"
#include "platform/engine/Object.h"
#include "ui/screens/UIScreen.h"

namespace toolkit {
class Label;
class Slider;
}  // namespace toolkit

namespace Project_Karvold {
class Battle;
class PlayerStageNumber;
class Reinforcements;
}  // namespace Project_Karvold

namespace Project_Karvold::UI {

class TutorialForm;
class UIMovingObject;

// The battle HUD: the stage's name, the battle progress as a slider and a whole percentage, the reinforcements
// count, and the swipe tutorial on the first stage.
class BattleScreen : public UIScreen {
public:
    static constexpr std::string_view STAGE_NAME_KEY = "stage_name";
    static constexpr int TUTORIAL_STAGES_COUNT = 1;

    // The percentage shown for a progress: the whole percents reached, so 0.999 is "99%" until the battle is won.
    static std::string ProgressText(float progress);

    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

protected:
    float OpenDuration() const override { return 0.2f; }
    float CloseDuration() const override { return 0.2f; }
    void Enable() override;
    void Disable() override;

private:
    void ShowStageName();
    void ShowProgress(float progress);
    void HandleChangeProgress(engine::Object* sender, const float& progress);
    void HandleReinforcements(int count);
    void StopHearing();

    std::vector<engine::Ref<UIMovingObject>> _movingObjects;
    engine::Ref<toolkit::Label> _stageName;
    engine::Ref<toolkit::Slider> _stageProgress;
    engine::Ref<toolkit::Label> _stageProgressPercent;
    engine::Ref<toolkit::Label> _reinforcementsValue;
    engine::Ref<TutorialForm> _tutorialForm;
    PlayerStageNumber* _stageNumber = nullptr;
    TorvaneInt::EventSystem::FloatEvent* _onChangeProgress = nullptr;
    Battle* _battle = nullptr;
    Reinforcements* _reinforcements = nullptr;

    bool hearsProgress = false;
    bool hearsReinforcements = false;
};

}  // namespace Project_Karvold::UI
