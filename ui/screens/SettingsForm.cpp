/*
 * Slides the settings elements in and out, and turns button presses into changed sound, music and
 * language settings. Opening shows the object first, then starts the slides and brings the icons
 * and the language index in line with Settings. Closing is spread over time: Disable starts the
 * slides and a routine, and the form is hidden only when that routine ends. The routine's handle
 * doubles as the sign that a closing is under way.
 */
#include "ui/screens/SettingsForm.h"

#include <algorithm>
#include <string>

#include "game/data/Settings.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/Localization.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Sprite.h"
#include "ui/screens/UIMovingObject.h"

namespace Project_Karvold::UI {

void SettingsForm::Enable() {
    UIForm::Enable();
    // The elements are gathered once, at the first opening and in child order; a child added later
    // does not join the slides.
    if (!movingObjectsCollected) {
        for (engine::Transform* child : transform().children())
            if (auto* element = child->sceneObject().GetComponent<UIMovingObject>())
                movingObjects.emplace_back(element);
        movingObjectsCollected = true;
    }
    // The slides start together and differ in length: three elements take 0.2, 0.3 and 0.4 s, so
    // they land one after another.
    float duration = MIN_DURATION;
    for (const auto& element : movingObjects) {
        // An element that is gone uses up no step, so the others keep their spacing.
        if (!element)
            continue;
        element->SetDuration(duration);
        element->ToFinish(false);
        duration += DURATION_STEP;
    }
    ShowSound();
    ShowMusic();
    const auto& languages = toolkit::TextsIn(sceneObject().world()->services()).KnownLanguages();
    const auto found = std::find(languages.begin(), languages.end(), Settings::Language());
    // A language missing from the table leaves the index as it was, and the next switch counts on
    // from there.
    if (found != languages.end())
        languageIndex = static_cast<int>(found - languages.begin());
    if (_settingsButton)
        _settingsButton->ToBeginning(false);
}

void SettingsForm::Disable() {
    if (closeCoroutine || !sceneObject().IsActiveInTree())
        return;
    float duration = MIN_DURATION;
    float longest = 0;
    // Walking backwards gives the last element the shortest slide, so it leaves first.
    for (auto element = movingObjects.rbegin(); element != movingObjects.rend(); ++element) {
        if (!*element)
            continue;
        (*element)->SetDuration(duration);
        (*element)->ToBeginning(false);
        longest = std::max(longest, (*element)->Duration());
        duration += DURATION_STEP;
    }
    // With three elements the longest slide is 0.4 s: the settings button starts back after 0.2 s
    // and the form hides after another 0.2 s.
    closeCoroutine = StartRoutine(Closing(longest * 0.5f));
}

engine::Routine SettingsForm::Closing(float half) {
    co_await engine::WaitSeconds{half};
    if (_settingsButton)
        _settingsButton->ToFinish(false);
    co_await engine::WaitSeconds{half};
    // Cleared before hiding, so that the next Disable gets past its check for a running closing.
    closeCoroutine = {};
    UIForm::Disable();
}

void SettingsForm::OnDeactivate() {
    closeCoroutine = {};
}

void SettingsForm::SwitchSound() {
    // The setting is written first because ShowSound reads it back to choose the icon.
    Settings::SetSound(!Settings::Sound());
    ShowSound();
}

void SettingsForm::SwitchMusic() {
    Settings::SetMusic(!Settings::Music());
    ShowMusic();
}

void SettingsForm::SwitchLanguage() {
    const auto& languages = toolkit::TextsIn(sceneObject().world()->services()).KnownLanguages();
    // An empty table would make the remainder below a division by zero.
    if (languages.empty())
        return;
    // With three languages, index 2 becomes 3 % 3 = 0, the first again.
    languageIndex = (languageIndex + 1) % static_cast<int>(languages.size());
    Settings::SetLanguage(languages[static_cast<std::size_t>(languageIndex)]);
}

void SettingsForm::ShowSound() {
    ShowIcon(_sound.Get(), Settings::Sound() ? SOUND_ON_ICON : SOUND_OFF_ICON);
}

void SettingsForm::ShowMusic() {
    ShowIcon(_music.Get(), Settings::Music() ? MUSIC_ON_ICON : MUSIC_OFF_ICON);
}

// Every state of the icon's button shows the same picture, so that touching it does not change it.
void SettingsForm::ShowIcon(toolkit::Sprite* sprite, std::string_view name) {
    if (!sprite)
        return;
    const std::string icon(name);
    sprite->SetSpriteName(icon);
    if (auto* button = sprite->GetComponent<toolkit::Button>())
        for (auto state : {toolkit::ButtonState::Normal, toolkit::ButtonState::Hover, toolkit::ButtonState::Pressed,
                           toolkit::ButtonState::Disabled})
            button->SetSpriteName(state, icon);
}

void SettingsForm::Register(engine::TypeRegistry& types) {
    types.Register<SettingsForm>("SettingsForm")
        .Base<UIForm>()
        .Field("_settingsButton", &SettingsForm::_settingsButton)
        .Field("_sound", &SettingsForm::_sound)
        .Field("_music", &SettingsForm::_music)
        .Method("SwitchSound", &SettingsForm::SwitchSound)
        .Method("SwitchMusic", &SettingsForm::SwitchMusic)
        .Method("SwitchLanguage", &SettingsForm::SwitchLanguage);
}

}  // namespace Project_Karvold::UI
