#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/screens/UIForm.h"

namespace Project_Karvold {
class PlayerStageNumber;
}

namespace Project_Karvold::UI {

// Which hint object belongs to which stage. A component of its own (on any object, usually the hint's) so that
// content can list the pairs by reference.
class StageTutorial : public engine::Component {
public:
    int StageNumber() const { return _stageNumber; }
    engine::SceneObject* Swipe() const { return _swipe.Get(); }

    static void Register(engine::TypeRegistry& types);

private:
    int _stageNumber = 0;
    engine::Ref<engine::SceneObject> _swipe;
};

// The swipe hint over the battle screen: shows the hints of the player's stage and closes at the first touch.
class TutorialForm : public UIForm {
public:
    TutorialForm() { TakePart(engine::phases::kFrame); }
    // At least one touch was on the screen in the last frame this form ran.
    bool hasInput() const;

    void OnFrame(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

protected:
    void Enable() override;

private:
    PlayerStageNumber* _stageNumber = nullptr;
    std::vector<engine::Ref<StageTutorial>> _tutorialSwipes;
    bool touched_ = false;
};

}  // namespace Project_Karvold::UI
