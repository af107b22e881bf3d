#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "ui/screens/UIForm.h"

namespace toolkit {
class Sprite;
}

namespace Project_Karvold::UI {

class UIMovingObject;

// Sound and music toggles and the language switch, opened from the lobby. Its elements (the direct children with a
// UIMovingObject) slide in one after another, 0.1 s apart, and out again in reverse order; the lobby's settings
// button slides away while the form is open.
class SettingsForm : public UIForm {
public:
    static constexpr std::string_view SOUND_ON_ICON = "icon.sound.on";
    static constexpr std::string_view SOUND_OFF_ICON = "icon.sound.off";
    static constexpr std::string_view MUSIC_ON_ICON = "icon.music.on";
    static constexpr std::string_view MUSIC_OFF_ICON = "icon.music.off";
    static constexpr float MIN_DURATION = 0.2f;
    static constexpr float DURATION_STEP = 0.1f;

    void SwitchSound();
    void SwitchMusic();
    // The next of the localisation table's languages, after the last the first again.
    void SwitchLanguage();

    // A closing cut short by the form being hidden must not block every later closing.
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

protected:
    void Enable() override;
    // Ignored while closing, and for a form that is not shown.
    void Disable() override;

private:
    engine::Routine Closing(float half);
    void ShowSound();
    void ShowMusic();
    static void ShowIcon(toolkit::Sprite* sprite, std::string_view name);

    engine::Ref<UIMovingObject> _settingsButton;
    engine::Ref<toolkit::Sprite> _sound;
    engine::Ref<toolkit::Sprite> _music;

    int languageIndex = 0;
    std::vector<engine::Ref<UIMovingObject>> movingObjects;
    bool movingObjectsCollected = false;
    engine::RoutineHandle closeCoroutine;
};

}  // namespace Project_Karvold::UI
