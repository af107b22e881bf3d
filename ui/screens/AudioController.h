#pragma once

#include <string>
#include <string_view>

#include "core/events/Channels.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace audio {
class AudioManager;
}

namespace Project_Karvold {

// Applies the player's sound and music settings to the scene's audio manager and picks the music: the lobby
// playlist while the lobby screen is up, the battle playlist while the battle screen is up, faded out, changed and
// faded in. It plays no sound itself: the buses, playlists and the sounds bound to clicks and clip events are
// content of the audio manager. It lives next to the screens because it tells them apart by the opening screen's type.
//
// Needs an audio::AudioManager in the scene; without one, each reaction fails with the manager's
// InvalidOperationError and the frame goes on.
class AudioController : public engine::Component {
public:
    static constexpr std::string_view SOUND_UI_BUS = "UI";
    static constexpr std::string_view SOUND_FX_BUS = "FX";
    static constexpr std::string_view MAIN_MENU_PLAYLIST = "lobby";
    static constexpr std::string_view BATTLE_PLAYLIST = "battle";
    // Seconds of every fade, and of the wait between a fade-out and the change of playlist.
    static constexpr float FADING_TIME = 0.8f;

    // Applies the stored settings: music first, then sound. Called once by the start-up loader.
    void Initialize();

    // True between the start of a playlist change's fade-out and the start of its fade-in.
    bool IsChangingPlaylist() const { return static_cast<bool>(changePlaylist); }

    // The channel subscriptions last from creation to destruction.
    void OnCreate() override;
    void OnDestroyed() override;
    // Deactivation stops a change under way; it is forgotten, so the next screen opened changes the music again.
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    // The scene's audio manager, found in this controller's own world; InvalidOperationError when it has none.
    audio::AudioManager& Manager() const;
    void SwitchMusic(bool on);
    void SwitchSound(bool on);
    void ChangePlaylist(std::string name);
    engine::Routine ChangingPlaylist(std::string name);

    void HandleChangeSound(engine::Object* sender, const bool& on);
    void HandleChangeMusic(engine::Object* sender, const bool& on);
    void HandleScreenOpen(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs* args);

    TorvaneInt::EventSystem::BoolEvent* _onChangeSound = nullptr;
    TorvaneInt::EventSystem::BoolEvent* _onChangeMusic = nullptr;
    TorvaneInt::EventSystem::EmptyEvent* _onScreenOpen = nullptr;

    engine::RoutineHandle changePlaylist;
    bool subscribed = false;
};

}  // namespace Project_Karvold
