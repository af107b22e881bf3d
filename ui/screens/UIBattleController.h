#pragma once

#include <any>

#include "core/events/Channels.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace toolkit {
class AlphaTweener;
}
namespace Project_Karvold {
class EnemyUnitsController;
class PlayerUnitsController;
class UnitProjectilesController;
}  // namespace Project_Karvold

namespace Project_Karvold::UI {

class BattleResultForm;
class BattleScreen;
class LobbyScreen;

// Changes between the lobby and the battle behind the transition cover: the worlds switch at half the cover's
// duration D, the next screen opens at 0.8 D. It starts and stops the battle and switches the three battle
// controllers on as the battle starts and off when the battle ends and again when it leaves; the result form is
// opened when it hears the battle end, which it does from Play to Stop.
class UIBattleController : public engine::Component {
public:
    // The lobby's play button.
    void Play();
    // The result form's way back to the lobby.
    void Stop();

    bool HearsBattleFinish() const { return hearsFinish; }

    void OnDestroyed() override;

    static void Register(engine::TypeRegistry& types);

private:
    void ComputeDurations();
    engine::Routine ChangeToBattle();
    engine::Routine ChangeToLobby();
    void EnableControllers(bool enabled);
    void HandleBattleFinish(engine::Object* sender, const std::any& result);
    void StopHearing();

    engine::Ref<LobbyScreen> _lobbyScreen;
    engine::Ref<engine::SceneObject> _lobbyView;
    engine::Ref<engine::SceneObject> _lobbyCamera;
    engine::Ref<BattleScreen> _battleScreen;
    engine::Ref<engine::SceneObject> _battleView;
    engine::Ref<engine::SceneObject> _battleCamera;
    engine::Ref<BattleResultForm> _battleResultForm;
    engine::Ref<toolkit::AlphaTweener> _screenTransition;
    engine::Ref<PlayerUnitsController> _playerUnitsController;
    engine::Ref<EnemyUnitsController> _enemyUnitsController;
    engine::Ref<UnitProjectilesController> _unitProjectilesController;
    TorvaneInt::EventSystem::CustomEvent* _onBattleFinish = nullptr;

    float halfDuration = 0;
    float pointThreeDuration = 0;
    bool hearsFinish = false;
};

}  // namespace Project_Karvold::UI
