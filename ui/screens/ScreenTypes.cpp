/*
 * Runs the Register functions of the screen types in one fixed sequence, so that a single call
 * makes them known to the type registry. A new type needs a line here, placed after the line of
 * its base.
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

void RegisterScreenTypes() {
    // Bases before the types that inherit their fields.
    UIForm::Register();
    // LobbyScreen and BattleScreen name UIScreen as their base, so this line has to stay above
    // theirs.
    UIScreen::Register();
    UIMovingObject::Register();
    // SettingsForm and TutorialForm build on UIForm, registered at the top; StageTutorial names no
    // base.
    SettingsForm::Register();
    StageTutorial::Register();
    TutorialForm::Register();
    UITutorialSwipeLine::Register();
    StagesGlobalProgress::Register();
    LobbyScreen::Register();
    BattleScreen::Register();
    BattleCamera::Register();
    UICamButton::Register();
    UIUnitBattleSelector::Register();
    UIUnitLobbyView::Register();
    UIReinforcementLabel::Register();
    ResultLabelColor::Register();
    BattleResultForm::Register();
    UIBattleController::Register();
    GameLoader::Register();
    AudioController::Register();
}

}  // namespace Project_Karvold::UI
