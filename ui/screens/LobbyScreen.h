#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/events/Channels.h"
#include "platform/engine/Object.h"
#include "ui/screens/UIScreen.h"

namespace toolkit {
class Label;
}

namespace Project_Karvold {
class PlayerStageNumber;
}

namespace Project_Karvold::UI {

class SettingsForm;
class StagesGlobalProgress;
class UIMovingObject;

// The lobby: the current stage's name, a preview copy of its stage in the lobby view, the progress dots, and
// "coming soon" on the last stage. The stage name follows every language change while the lobby is open.
class LobbyScreen : public UIScreen {
public:
    static constexpr std::string_view STAGE_NAME_KEY = "stage_name";

    // The preview copy of the current stage, or null; the battle flow destroys it when the battle view takes over.
    engine::SceneObject* StagePreview() const { return stagePreview.Get(); }

    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

protected:
    float OpenDuration() const override { return 0.3f; }
    float CloseDuration() const override { return 0.8f; }
    void Enable() override;
    void Disable() override;

private:
    void ShowStageName();
    void PlaceStagePreview(int stageNumber);
    void HandleChangeLanguage(engine::Object* sender, const std::string& language);
    void StopHearingLanguage();

    std::vector<engine::Ref<UIMovingObject>> _movingObjects;
    engine::Ref<engine::SceneObject> _stagePreviewParent;
    engine::Ref<StagesGlobalProgress> _stagesProgress;
    engine::Ref<toolkit::Label> _stageName;
    engine::Ref<engine::SceneObject> _newStagesAreComingSoon;
    PlayerStageNumber* _stageNumber = nullptr;
    TorvaneInt::EventSystem::StringEvent* _onChangeLanguage = nullptr;
    engine::Ref<SettingsForm> _settingsForm;

    engine::Ref<engine::SceneObject> stagePreview;
    bool hearsLanguage = false;
};

}  // namespace Project_Karvold::UI
