/*
 * Hands the type registry over to one class after another, so that each describes its own base,
 * fields and methods under a name. Nothing is kept here; the registry passed in is the only state,
 * and control runs straight down the list. The order carries meaning, because a type that names a
 * base relies on that base being there already.
 */
#include "ui/screens/ScreenTypes.h"

#include "ui/screens/AudioController.h"
#include "ui/screens/BattleCamera.h"
#include "ui/screens/BattleResultForm.h"
#include "ui/screens/BattleScreen.h"
#include "ui/screens/GameLoader.h"
#include "ui/screens/LobbyScreen.h"
#include "ui/screens/SettingsForm.h"
#include "ui/screens/StagesGlobalProgress.h"
#include "ui/screens/TutorialForm.h"
#include "ui/screens/UIBattleController.h"
#include "ui/screens/UIForm.h"
#include "ui/screens/UIMovingObject.h"
#include "ui/screens/UIReinforcementLabel.h"
#include "ui/screens/UIScreen.h"
#include "ui/screens/UITutorialSwipeLine.h"
#include "ui/screens/UIUnitBattleSelector.h"
#include "ui/screens/UIUnitLobbyView.h"

namespace Project_Karvold::UI {

void RegisterScreenTypes(engine::TypeRegistry& types) {
    // Bases before the types that inherit their fields.
    UIForm::Register(types);
    // LobbyScreen derives from UIScreen, so this call has to stay above its line, just as UIForm
    // stays above SettingsForm and TutorialForm.
    UIScreen::Register(types);
    UIMovingObject::Register(types);
    SettingsForm::Register(types);
    // StageTutorial is declared in TutorialForm.h, next to the form that lists it.
    StageTutorial::Register(types);
    TutorialForm::Register(types);
    UITutorialSwipeLine::Register(types);
    StagesGlobalProgress::Register(types);
    LobbyScreen::Register(types);
    BattleScreen::Register(types);
    BattleCamera::Register(types);
    UICamButton::Register(types);
    UIUnitBattleSelector::Register(types);
    UIUnitLobbyView::Register(types);
    UIReinforcementLabel::Register(types);
    ResultLabelColor::Register(types);
    BattleResultForm::Register(types);
    UIBattleController::Register(types);
    GameLoader::Register(types);
    AudioController::Register(types);
}

}  // namespace Project_Karvold::UI
