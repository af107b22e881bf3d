/*
 * Shows the player's current stage in the lobby by name, preview and progress. Enable reads the
 * stage number once for the notice, the preview and the progress display, while ShowStageName
 * reads it afresh so that a language change can reuse it. The stagePreview reference remembers the
 * copy made last, so that the next one replaces it. The language subscription is guarded by
 * hearsLanguage and ends at Disable or OnDeactivate, whichever comes first.
 */
#include "ui/screens/LobbyScreen.h"

#include "game/data/PlayerStageNumber.h"
#include "game/data/StageInfo.h"
#include "game/data/StagesDataBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/Localization.h"
#include "platform/ui/widgets/Label.h"
#include "ui/screens/SettingsForm.h"
#include "ui/screens/StagesGlobalProgress.h"
#include "ui/screens/UIMovingObject.h"

namespace Project_Karvold::UI {

using LanguageHandler = TorvaneInt::EventSystem::StringEvent::Handler;

void LobbyScreen::Enable() {
    if (!_stageNumber)
        throw engine::ArgumentNullError("_stageNumber");
    for (const auto& element : _movingObjects)
        if (element)
            element->ToFinish(false);
    const int stage = _stageNumber->Current();
    ShowStageName();
    // With 10 stages the notice shows from stage 10 onwards. The size is cast to int so that the
    // comparison stays signed.
    if (_newStagesAreComingSoon)
        _newStagesAreComingSoon->SetActive(stage >= static_cast<int>(StagesDataBase::GetAll().size()));
    PlaceStagePreview(stage);
    if (_stagesProgress)
        _stagesProgress->Set(stage);
    if (_onChangeLanguage && !hearsLanguage) {
        _onChangeLanguage->Subscribe(LanguageHandler::Of<&LobbyScreen::HandleChangeLanguage>(this));
        hearsLanguage = true;
    }
}

void LobbyScreen::ShowStageName() {
    const auto* stage = StagesDataBase::Get<StageInfo>(_stageNumber->Current());
    // Thrown even when there is no label to fill. Enable calls this method before
    // PlaceStagePreview, so a stage without StageInfo fails before the old preview is destroyed.
    if (!stage)
        throw engine::MissingComponentError("StageInfo", "stage " + std::to_string(_stageNumber->Current()));
    if (_stageName)
        _stageName->SetText(
            toolkit::TextsIn(sceneObject().world()->services()).Format(STAGE_NAME_KEY, stage->Name(), stage->Number()));
}

// Opening the lobby again without a battle in between would otherwise stack a second copy on the first.
void LobbyScreen::PlaceStagePreview(int stageNumber) {
    if (engine::SceneObject* previous = stagePreview.Get())
        sceneObject().world()->Destroy(previous);
    engine::Transform* parent = _stagePreviewParent ? &_stagePreviewParent->transform() : nullptr;
    // The preview is a clone of the catalogue's object, and the reference to it is kept so that
    // the next call can destroy it.
    stagePreview = &sceneObject().world()->Clone(*StagesDataBase::Get(stageNumber), parent, true);
}

void LobbyScreen::Disable() {
    for (const auto& element : _movingObjects)
        if (element)
            element->ToBeginning(false);
    if (_settingsForm && _settingsForm->sceneObject().IsActiveInTree())
        _settingsForm->Close();
    StopHearingLanguage();
}

void LobbyScreen::OnDeactivate() {
    UIScreen::OnDeactivate();
    StopHearingLanguage();
}

// The flag is set only once a non-null channel was subscribed to, so it also stands in for a null
// test here.
void LobbyScreen::StopHearingLanguage() {
    if (!hearsLanguage)
        return;
    _onChangeLanguage->Unsubscribe(LanguageHandler::Of<&LobbyScreen::HandleChangeLanguage>(this));
    hearsLanguage = false;
}

// The string argument is not needed: ShowStageName formats the text anew from the world's
// localization.
void LobbyScreen::HandleChangeLanguage(engine::Object*, const std::string&) {
    ShowStageName();
}

void LobbyScreen::Register(engine::TypeRegistry& types) {
    types.Register<LobbyScreen>("LobbyScreen")
        .Base<UIScreen>()
        .Field("_movingObjects", &LobbyScreen::_movingObjects)
        .Required()
        .Field("_stagePreviewParent", &LobbyScreen::_stagePreviewParent)
        .Field("_stagesProgress", &LobbyScreen::_stagesProgress)
        .Field("_stageName", &LobbyScreen::_stageName)
        .Field("_newStagesAreComingSoon", &LobbyScreen::_newStagesAreComingSoon)
        .Field("_stageNumber", &LobbyScreen::_stageNumber)
        .Required()
        .Field("_onChangeLanguage", &LobbyScreen::_onChangeLanguage)
        .Field("_settingsForm", &LobbyScreen::_settingsForm);
}

}  // namespace Project_Karvold::UI
