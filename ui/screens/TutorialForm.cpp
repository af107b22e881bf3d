/*
 * Picks the swipe hints that match the player's stage as the form opens, then watches the touches
 * of each frame and closes the form as soon as there is one. StageTutorial only holds the pairing
 * of stage and hint object that Enable walks through.
 */
#include "ui/screens/TutorialForm.h"

#include "game/data/PlayerStageNumber.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold::UI {

void StageTutorial::Register(engine::TypeRegistry& types) {
    types.Register<StageTutorial>("StageTutorial")
        .Field("_stageNumber", &StageTutorial::_stageNumber)
        .Field("_swipe", &StageTutorial::_swipe);
}

bool TutorialForm::hasInput() const {
    return touched_;
}

void TutorialForm::Enable() {
    if (!_stageNumber)
        throw engine::ArgumentNullError("_stageNumber");
    const int stage = _stageNumber->Current();
    // Hints of other stages are switched off as well, so none stays from an earlier opening. This
    // happens before the form is shown and announced.
    for (const auto& entry : _tutorialSwipes)
        if (entry && entry->Swipe())
            entry->Swipe()->SetActive(entry->StageNumber() == stage);
    UIForm::Enable();
}

void TutorialForm::OnFrame(const engine::Frame& frame) {
    // Stored before the check, since hasInput reads this field.
    touched_ = !frame.touches.empty();
    if (hasInput())
        Close();
}

void TutorialForm::Register(engine::TypeRegistry& types) {
    types.Register<TutorialForm>("TutorialForm")
        .Base<UIForm>()
        .Field("_stageNumber", &TutorialForm::_stageNumber)
        .Required()
        .Field("_tutorialSwipes", &TutorialForm::_tutorialSwipes);
}

}  // namespace Project_Karvold::UI
