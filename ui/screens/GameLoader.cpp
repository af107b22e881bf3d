/*
 * Brings the game from scene load to an open lobby in a coroutine that spreads its steps over
 * several frames. Start sets the frame rate and launches Loading, which initialises audio, calls
 * OpenLobby and finally destroys the loader's object. References that are not set are skipped, so
 * a partly filled scene still loads.
 */
#include "ui/screens/GameLoader.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/Screen.h"
#include "ui/screens/AudioController.h"
#include "ui/screens/BattleScreen.h"
#include "ui/screens/LobbyScreen.h"

namespace Project_Karvold::UI {

// A 60 Hz screen gives 30, a 24 Hz one stays at 24.
int GameLoader::FrameRateFor(int refreshRate) {
    return refreshRate < MAX_FRAME_RATE ? refreshRate : MAX_FRAME_RATE;
}

void GameLoader::Start() {
    engine::Application::SetTargetFrameRate(FrameRateFor(engine::Screen::RefreshRate()));
    StartCoroutine(Loading());
}

engine::Routine GameLoader::Loading() {
    co_await engine::WaitForEndOfFrame{};
    if (AudioController* audio = _audioController.Get())
        audio->Initialize();
    co_await engine::WaitForEndOfFrame{};
    OpenLobby();
    // The object goes last, since the coroutine doing this work runs on it.
    co_await engine::WaitForEndOfFrame{};
    StopAllCoroutines();
    engine::Destroy(&gameObject());
}

void GameLoader::OpenLobby() {
    if (BattleScreen* battle = _battleScreen.Get(); battle && battle->gameObject().activeInHierarchy())
        battle->Close();
    if (engine::GameObject* view = _battleView.Get())
        view->SetActive(false);
    if (engine::GameObject* view = _lobbyView.Get())
        view->SetActive(true);
    // A lobby screen that is already active is left as it is, without a second Open.
    if (LobbyScreen* lobby = _lobbyScreen.Get(); lobby && !lobby->gameObject().activeInHierarchy())
        lobby->Open();
}

void GameLoader::Register() {
    engine::TypeRegistry::Instance()
        .Register<GameLoader>("GameLoader")
        .Field("_audioController", &GameLoader::_audioController)
        .Field("_lobbyScreen", &GameLoader::_lobbyScreen)
        .Field("_lobbyView", &GameLoader::_lobbyView)
        .Field("_battleScreen", &GameLoader::_battleScreen)
        .Field("_battleView", &GameLoader::_battleView);
}

}  // namespace Project_Karvold::UI
