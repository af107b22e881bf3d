#pragma once

#include <any>
#include <limits>
#include <string>

#include "core/events/Channels.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace Project_Karvold {

class Battle;
class PlayerSelectedUnit;
class PlayerStageNumber;
class Reinforcements;

// Starts a battle on the player's stage, watches for its end and stops and clears it for the battle flow. Reached
// through static operations on the first active controller of the loaded scene, looked up when none is remembered
// or the remembered one was destroyed (none at all is a NullReferenceError).
//
// Victory (the progress reaches 1) announces Victory and advances the stage unless it is the last; the battle keeps
// running until Stop. Defeat stops the battle, then announces Defeat: when a player unit dies with no player unit
// alive and no reinforcements, and when the player's units have no target left to reach with no reinforcements to
// send, a battle nobody could end otherwise.
//
// The reinforcements are counted in units of the selected type, whose maximum count is a whole army of them. The
// type is chosen on the battle screen once the battle runs, so a change of the selection during the battle carries
// the share of the army that is left over to the new type: a battle that starts with 50 swordsmen and picks the
// heavy (25) before its first swipe has 25 heavies; 30 swordsmen left become 15 heavies, and back again 30.
// Switching types thus never gains a unit.
class BattleController : public engine::Component {
public:
    // Clones the stage under the battle view, sets the reinforcements, constructs the battle and announces the
    // start. While started, an OperationCancelledError. A catalogue error ends it with IsStarted already set.
    static void Play();
    // Stops hearing the battle and finishes it; announces nothing. While stopped, an OperationCancelledError.
    static void Stop();
    // Destroys the cloned stage and clears the battle.
    static void ClearScene();
    static bool IsStarted() { return isStarted; }

    void OnCreate() override;
    void OnDestroyed() override;

    static void Register(engine::TypeRegistry& types);

private:
    static BattleController& Instance();

    void StartBattle();
    void StopBattle();
    void ClearBattleScene();
    void Subscribe();
    void Unsubscribe();

    void HandleStageProgress(engine::Object* sender, const float& progress);
    void HandleUnitDead(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs* args);
    void HandleUnitSpawn(engine::Object* sender, const std::any& data);
    void HandleCollision(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs* args);
    void HandleNoTargetLeft(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs* args);
    void Lose();
    // Fixes the battle's figures as the finish finds them, before it is announced and the result shown.
    void CountFinish();
    void HandleUnitChange(const std::string& unitNameKey);
    // Counts no further than `atMost`: every player unit's death asks whether one lives, and a big army has
    // thousands.
    int LivingPlayerUnits(int atMost = std::numeric_limits<int>::max()) const;

    static engine::Ref<BattleController> instance;
    static bool isStarted;

    engine::Ref<engine::SceneObject> _battleView;
    engine::Ref<engine::Transform> _unitsContainer;
    TorvaneInt::EventSystem::FloatEvent* _onChangeProgress = nullptr;
    TorvaneInt::EventSystem::EmptyEvent* _onUnitDead = nullptr;
    TorvaneInt::EventSystem::CustomEvent* _onBattleStart = nullptr;
    TorvaneInt::EventSystem::CustomEvent* _onBattleFinish = nullptr;
    TorvaneInt::EventSystem::CustomEvent* _onSpawnUnit = nullptr;
    TorvaneInt::EventSystem::EmptyEvent* _onUnitCollisionWithCastle = nullptr;
    TorvaneInt::EventSystem::EmptyEvent* _onNoTargetLeft = nullptr;
    PlayerStageNumber* _stageNumber = nullptr;
    PlayerSelectedUnit* _selectedUnit = nullptr;
    Battle* _battle = nullptr;
    Reinforcements* _reinforcements = nullptr;

    // The unit type the reinforcements are counted in, and the part of one unit of it that the last change of type
    // left over, kept so that switching back and forth loses nothing.
    std::string countedUnit;
    double countedFraction = 0;
    double startedAt = 0;  // game time

    bool kingIsDead = false;
    bool hearsProgress = false;
    bool hearsBattle = false;
    bool startedHere = false;  // this controller set IsStarted, even by a start that failed
};

}  // namespace Project_Karvold
