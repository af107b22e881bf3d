/*
 * Fills the battle HUD when the screen is enabled and keeps it current through two subscriptions.
 * Enable sets the starting values, and from then on the progress and reinforcements handlers
 * overwrite them as changes are reported. The two hears flags record which subscriptions are in
 * force, so a repeated Enable does not subscribe twice and a repeated stop does nothing. The stage
 * number is required, while the labels, the slider and the tutorial form are left out when unset.
 */
#include "ui/screens/BattleScreen.h"

#include <cmath>

#include "game/battle/Battle.h"
#include "game/data/PlayerStageNumber.h"
#include "game/data/Reinforcements.h"
#include "game/data/StageInfo.h"
#include "game/data/StagesDataBase.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/Localization.h"
#include "platform/ui/LocalizationTable.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/Slider.h"
#include "ui/screens/TutorialForm.h"
#include "ui/screens/UIMovingObject.h"

namespace Project_Karvold::UI {

namespace {
using ProgressHandler = TorvaneInt::EventSystem::FloatEvent::Handler;
using CountHandler = TorvaneInt::EventSystem::Handler<int>;
// Shown at the start of every battle, whatever the count, until the count first changes.
constexpr int SHOWN_REINFORCEMENTS = 100;
}  // namespace

std::string BattleScreen::ProgressText(float progress) {
    // In float, as the progress is computed: 0.29f * 100 is 29 there, but 28.99... in double.
    float percent = std::floor(progress * 100.0f);
    // NaN or infinity is shown as 0%; converting either to an integer would be undefined.
    if (!std::isfinite(percent))
        percent = 0;
    // Goes through an integer, since to_string of a float would add decimals: 0.456 becomes 45 and
    // then "45%", not "45.000000%".
    const std::string arguments[] = {std::to_string(static_cast<long long>(percent))};
    return toolkit::LocalizationTable::FormatText("{0}%", arguments);
}

void BattleScreen::Enable() {
    if (!_stageNumber)
        throw engine::ArgumentNullError("_stageNumber");
    for (const auto& element : _movingObjects)
        if (element)
            element->ToFinish(false);
    ShowStageName();
    if (_onChangeProgress && !hearsProgress) {
        _onChangeProgress->Subscribe(ProgressHandler::Of<&BattleScreen::HandleChangeProgress>(this));
        hearsProgress = true;
    }
    // The bar starts empty whatever the channel reported earlier; the next report moves it.
    ShowProgress(0);
    if (_reinforcementsValue)
        _reinforcementsValue->SetText(std::to_string(SHOWN_REINFORCEMENTS));
    if (_reinforcements && !hearsReinforcements) {
        _reinforcements->OnChange.Subscribe(CountHandler::Of<&BattleScreen::HandleReinforcements>(this));
        hearsReinforcements = true;
    }
    // With a count of 1, stage 1 opens the tutorial and stage 2 does not.
    if (_stageNumber->Current() <= TUTORIAL_STAGES_COUNT && _tutorialForm)
        _tutorialForm->Open();
}

// The running battle's stage; with none (the screen opened outside a battle) the catalogue's current stage, rather
// than failing on a missing stage.
void BattleScreen::ShowStageName() {
    const StageInfo* stage = nullptr;
    if (_battle && _battle->Stage())
        stage = _battle->Stage()->GetComponent<StageInfo>();
    // Reached with no battle, with a battle that has no stage, and with a stage that carries no
    // StageInfo. If the catalogue yields nothing either, the label keeps its text.
    if (!stage)
        stage = StagesDataBase::Get<StageInfo>(_stageNumber->Current());
    if (_stageName && stage)
        _stageName->SetText(toolkit::TextsIn(sceneObject().world()->services())
                                .Format(STAGE_NAME_KEY, stage->Name(), _stageNumber->Current()));
}

// The slider gets the raw fraction and the label the whole percent; either may be unset without
// affecting the other.
void BattleScreen::ShowProgress(float progress) {
    if (_stageProgress)
        _stageProgress->SetValue(progress);
    if (_stageProgressPercent)
        _stageProgressPercent->SetText(ProgressText(progress));
}

void BattleScreen::HandleChangeProgress(engine::Object*, const float& progress) {
    ShowProgress(progress);
}

void BattleScreen::HandleReinforcements(int count) {
    if (_reinforcementsValue)
        _reinforcementsValue->SetText(std::to_string(count));
}

void BattleScreen::Disable() {
    for (const auto& element : _movingObjects)
        if (element)
            element->ToBeginning(false);
    StopHearing();
}

// Covers a screen that is deactivated without passing through Disable; after a Disable the flags
// are already false and StopHearing has nothing left to do.
void BattleScreen::OnDeactivate() {
    UIScreen::OnDeactivate();
    StopHearing();
}

// Each flag is set only after its pointer was found non-null and subscribed to, which is why
// neither pointer is tested here. Code that reassigns one of them must stop hearing first.
void BattleScreen::StopHearing() {
    if (hearsProgress) {
        _onChangeProgress->Unsubscribe(ProgressHandler::Of<&BattleScreen::HandleChangeProgress>(this));
        hearsProgress = false;
    }
    if (hearsReinforcements) {
        _reinforcements->OnChange.Unsubscribe(CountHandler::Of<&BattleScreen::HandleReinforcements>(this));
        hearsReinforcements = false;
    }
}

void BattleScreen::Register(engine::TypeRegistry& types) {
    types.Register<BattleScreen>("BattleScreen")
        .Base<UIScreen>()
        .Field("_movingObjects", &BattleScreen::_movingObjects)
        .Field("_stageName", &BattleScreen::_stageName)
        .Field("_stageProgress", &BattleScreen::_stageProgress)
        .Field("_stageProgressPercent", &BattleScreen::_stageProgressPercent)
        .Field("_reinforcementsValue", &BattleScreen::_reinforcementsValue)
        .Field("_tutorialForm", &BattleScreen::_tutorialForm)
        .Field("_stageNumber", &BattleScreen::_stageNumber)
        .Required()
        .Field("_onChangeProgress", &BattleScreen::_onChangeProgress)
        .Field("_battle", &BattleScreen::_battle)
        .Field("_reinforcements", &BattleScreen::_reinforcements);
}

}  // namespace Project_Karvold::UI
