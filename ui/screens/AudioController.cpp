/*
 * Turns three event channels into fades on the scene's audio manager. The sound channel fades two
 * buses, the music channel fades the playlists, and the screen channel starts a routine that waits
 * out a fade-out before it changes the playlist. The steps share the changePlaylist handle, which
 * is set while that routine waits and lets a newer change replace a pending one.
 */
#include "ui/screens/AudioController.h"

#include "game/data/Settings.h"
#include "platform/audio/AudioManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "ui/screens/BattleScreen.h"
#include "ui/screens/LobbyScreen.h"

namespace Project_Karvold {

audio::AudioManager& AudioController::Manager() const {
    return audio::AudioManager::In(*sceneObject().world());
}

using TorvaneInt::EventSystem::BoolEvent;
using TorvaneInt::EventSystem::EmptyEvent;
using TorvaneInt::EventSystem::EventArgs;

void AudioController::OnCreate() {
    if (_onChangeSound)
        _onChangeSound->Subscribe(BoolEvent::Handler::Of<&AudioController::HandleChangeSound>(this));
    if (_onChangeMusic)
        _onChangeMusic->Subscribe(BoolEvent::Handler::Of<&AudioController::HandleChangeMusic>(this));
    if (_onScreenOpen)
        _onScreenOpen->Subscribe(EmptyEvent::Handler::Of<&AudioController::HandleScreenOpen>(this));
    subscribed = true;
}

// Each handler is rebuilt from the same method and object as in OnCreate, so the two lists must
// stay in step: a channel added there needs its counterpart here.
void AudioController::OnDestroyed() {
    if (!subscribed)
        return;
    if (_onChangeSound)
        _onChangeSound->Unsubscribe(BoolEvent::Handler::Of<&AudioController::HandleChangeSound>(this));
    if (_onChangeMusic)
        _onChangeMusic->Unsubscribe(BoolEvent::Handler::Of<&AudioController::HandleChangeMusic>(this));
    if (_onScreenOpen)
        _onScreenOpen->Unsubscribe(EmptyEvent::Handler::Of<&AudioController::HandleScreenOpen>(this));
    subscribed = false;
}

void AudioController::Initialize() {
    SwitchMusic(Settings::Music());
    SwitchSound(Settings::Sound());
}

void AudioController::SwitchMusic(bool on) {
    Manager().FadeAllPlaylistsToVolume(on ? 1.0f : 0.0f, FADING_TIME);
}

void AudioController::SwitchSound(bool on) {
    audio::AudioManager& manager = Manager();
    const float volume = on ? 1.0f : 0.0f;
    // No completion action, no stop and no reset after the fade: the bus simply stays at the new volume.
    manager.FadeBusToVolume(SOUND_UI_BUS, volume, FADING_TIME, audio::BusFadeOptions{});
    manager.FadeBusToVolume(SOUND_FX_BUS, volume, FADING_TIME, audio::BusFadeOptions{});
}

void AudioController::HandleChangeSound(engine::Object*, const bool& on) {
    SwitchSound(on);
}

void AudioController::HandleChangeMusic(engine::Object*, const bool& on) {
    SwitchMusic(on);
}

// The sender's type picks the playlist. A screen of another type, or a null sender, fails both
// casts and leaves the music as it is.
void AudioController::HandleScreenOpen(engine::Object* sender, const EventArgs*) {
    if (dynamic_cast<UI::LobbyScreen*>(sender) != nullptr)
        ChangePlaylist(std::string(MAIN_MENU_PLAYLIST));
    else if (dynamic_cast<UI::BattleScreen*>(sender) != nullptr)
        ChangePlaylist(std::string(BATTLE_PLAYLIST));
}

void AudioController::ChangePlaylist(std::string name) {
    Manager().FadeAllPlaylistsToVolume(0, FADING_TIME);
    // A newer change replaces one still waiting. If the lobby opens at 0 s and the battle at 0.5
    // s, the first routine is stopped and only the battle playlist is set, at about 1.3 s.
    if (changePlaylist)
        StopRoutine(changePlaylist);
    changePlaylist = StartRoutine(ChangingPlaylist(std::move(name)));
}

void AudioController::OnDeactivate() {
    changePlaylist = {};
}

// The name is taken by value because the routine is suspended before using it; a reference could
// outlive the caller's string.
engine::Routine AudioController::ChangingPlaylist(std::string name) {
    co_await engine::WaitSeconds{FADING_TIME};
    // Cleared before the manager is reached, so that a manager gone missing does not leave a change that never ends.
    changePlaylist = {};
    audio::AudioManager& manager = Manager();
    manager.ChangePlaylist(name);
    // The setting is read after the wait, not when the change began, so the fade-in follows the
    // value stored by then.
    manager.FadeAllPlaylistsToVolume(Settings::Music() ? 1.0f : 0.0f, FADING_TIME);
}

void AudioController::Register(engine::TypeRegistry& types) {
    types.Register<AudioController>("AudioController")
        .Field("_onChangeSound", &AudioController::_onChangeSound)
        .Field("_onChangeMusic", &AudioController::_onChangeMusic)
        .Field("_onScreenOpen", &AudioController::_onScreenOpen);
}

}  // namespace Project_Karvold
