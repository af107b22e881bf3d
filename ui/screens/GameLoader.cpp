/*
 * Brings the scene from its first frame to the lobby and then removes the loader. OnFirstFrame
 * sets the pace and starts Loading, which spreads its steps over successive frame ends. OpenLobby
 * puts the battle side away before it shows the lobby side.
 */
#include "ui/screens/GameLoader.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/device/Host.h"
#include "platform/engine/device/Screen.h"
#include "ui/screens/AudioController.h"
#include "ui/screens/BattleScreen.h"
#include "ui/screens/LobbyScreen.h"

namespace Project_Karvold::UI {

// A 60 Hz screen gives 30, a 24 Hz screen gives 24.
int GameLoader::FrameRateFor(int refreshRate) {
    return refreshRate < MAX_FRAME_RATE ? refreshRate : MAX_FRAME_RATE;
}

void GameLoader::OnFirstFrame(const engine::Frame& frame) {
    if (!frame.screen)
        throw engine::InvalidOperationError("The game loader needs a screen to pace the game by.");
    engine::Host::SetTargetFrameRate(FrameRateFor(frame.screen->RefreshRate()));
    StartRoutine(Loading());
}

engine::Routine GameLoader::Loading() {
    co_await engine::WaitFrameEnd{};
    if (AudioController* audio = _audioController.Get())
        audio->Initialize();
    co_await engine::WaitFrameEnd{};
    OpenLobby();
    co_await engine::WaitFrameEnd{};
    StopAllRoutines();
    // Anything else placed on this object goes with it, so nothing needed later belongs there.
    sceneObject().world()->Destroy(&sceneObject());
}

void GameLoader::OpenLobby() {
    // The battle screen is handled before its view: if it sits under that view, switching the view
    // off first would make it inactive and Close would be skipped.
    if (BattleScreen* battle = _battleScreen.Get(); battle && battle->sceneObject().IsActiveInTree())
        battle->Close();
    if (engine::SceneObject* view = _battleView.Get())
        view->SetActive(false);
    if (engine::SceneObject* view = _lobbyView.Get())
        view->SetActive(true);
    // Tested after the view is switched on; a lobby screen that is already active is not opened a
    // second time.
    if (LobbyScreen* lobby = _lobbyScreen.Get(); lobby && !lobby->sceneObject().IsActiveInTree())
        lobby->Open();
}

void GameLoader::Register(engine::TypeRegistry& types) {
    types.Register<GameLoader>("GameLoader")
        .Field("_audioController", &GameLoader::_audioController)
        .Field("_lobbyScreen", &GameLoader::_lobbyScreen)
        .Required()
        .Field("_lobbyView", &GameLoader::_lobbyView)
        .Field("_battleScreen", &GameLoader::_battleScreen)
        .Field("_battleView", &GameLoader::_battleView);
}

}  // namespace Project_Karvold::UI
