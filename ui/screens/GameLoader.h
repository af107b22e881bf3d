#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Project_Karvold {
class AudioController;
}

namespace Project_Karvold::UI {

class BattleScreen;
class LobbyScreen;

// The start-up: fixes the frame rate on its first frame, then, a frame apart, applies the stored sound and music
// settings, opens the lobby and destroys its own object. A scene without audio control leaves the audio step out.
class GameLoader : public engine::Component {
public:
    static constexpr int MAX_FRAME_RATE = 30;

    // The frame rate asked for on a screen of this refresh rate: the rate itself, at most MAX_FRAME_RATE.
    static int FrameRateFor(int refreshRate);

    void OnFirstFrame(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

private:
    engine::Routine Loading();
    // Whichever screen was left up in the scene, the lobby world and screen are the ones shown.
    void OpenLobby();

    engine::Ref<AudioController> _audioController;
    engine::Ref<LobbyScreen> _lobbyScreen;
    engine::Ref<engine::SceneObject> _lobbyView;
    engine::Ref<BattleScreen> _battleScreen;
    engine::Ref<engine::SceneObject> _battleView;
};

}  // namespace Project_Karvold::UI
