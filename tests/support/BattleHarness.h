#pragma once

#include <any>
#include <string>
#include <vector>

#include "core/events/Channels.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleController.h"
#include "game/battle/Spawner.h"
#include "game/battle/UnitPool.h"
#include "game/data/GameEnums.h"
#include "game/data/PlayerStageNumber.h"
#include "game/data/Reinforcements.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/content/Scenes.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "tests/support/GameContentFixture.h"

namespace Project_Karvold::testing {

// Plays a battle of the test content's game scene headless, by hand, as the battle flow and the touch-reading
// spawner will: start, enable the unit controllers, spawn through the Spawner as one touch, end the touch, run the
// virtual clock, stop and clear. One fixed step a frame.
//
// The unit controllers are found in the scene by their registered type names, so the harness runs without any of
// them; a controller plugs in by being an object of the game scene (disabled there, as the battle flow enables it)
// with its type name in kUnitControllers.
class BattleHarness : public GameContentFixture {
protected:
    using CustomHandler = TorvaneInt::EventSystem::CustomEvent::Handler;

    static inline const std::vector<std::string> kUnitControllers = {"PlayerUnitsController", "EnemyUnitsController",
                                                                     "UnitProjectilesController"};

    void SetUp() override {
        GameContentFixture::SetUp();
        engine.SetTargetFrameRate(50);
        const auto errors = engine.GetSubsystem<engine::Scenes>().LoadScene("Game");
        for (const auto& e : errors)
            ADD_FAILURE() << e.Text();
        engine.RunFrame();
        Asset<TorvaneInt::EventSystem::CustomEvent>("Events/BattleFinished")
            .Subscribe(CustomHandler::Of<&BattleHarness::HeardFinish>(this));
    }
    void TearDown() override {
        Asset<TorvaneInt::EventSystem::CustomEvent>("Events/BattleFinished")
            .Unsubscribe(CustomHandler::Of<&BattleHarness::HeardFinish>(this));
        GameContentFixture::TearDown();
    }

    // Before the first read of the stage number, which then comes from the stored preferences.
    void OnStage(int number) { engine::StoredPreferences::SetInt(stageNumber().Key(), number); }

    // Plays the battle and enables the unit controllers present; returns how many were.
    int StartBattle() {
        BattleController::Play();
        spawner().Construct(&pool());
        int enabled = 0;
        for (engine::Component* controller : UnitControllers()) {
            controller->SetEnabled(true);
            ++enabled;
        }
        return enabled;
    }

    // One touch: a unit at each point, one per fixed step, then the touch ends.
    void Touch(const std::vector<engine::Vector3>& points) {
        if (points.empty())
            return;
        Asset<TorvaneInt::EventSystem::EmptyEvent>("Events/SpawnStarted").Invoke(nullptr);
        for (const engine::Vector3& point : points) {
            spawner().Spawn(point);
            engine.RunFrame();
        }
        Asset<TorvaneInt::EventSystem::EmptyEvent>("Events/SpawnFinished").Invoke(nullptr);
    }

    void RunFrames(int count) { engine.RunFrames(count); }
    void RunSeconds(double seconds) { engine.RunSeconds(seconds); }
    // Frame by frame until a battle finish is heard, then the unit controllers go off as the battle flow turns them
    // off; false when the time ran out first.
    bool RunUntilFinished(double maxSeconds) {
        const std::size_t before = results.size();
        const int frames = static_cast<int>(maxSeconds / engine.VirtualFrameTime());
        for (int i = 0; i < frames && results.size() == before; ++i)
            engine.RunFrame();
        if (results.size() == before)
            return false;
        for (engine::Component* controller : UnitControllers())
            controller->SetEnabled(false);
        return true;
    }

    // What the battle flow does on leaving the battle: the controllers off, the battle stopped if it still runs,
    // the spawned units back in the pool, the stage gone.
    void StopAndClear() {
        for (engine::Component* controller : UnitControllers())
            controller->SetEnabled(false);
        if (BattleController::IsStarted())
            BattleController::Stop();
        spawner().Clear();
        BattleController::ClearScene();
        engine.RunFrame();
    }

    Battle& battle() { return Asset<Battle>("Entities/Battle"); }
    Spawner& spawner() { return Asset<Spawner>("Entities/Spawner"); }
    Reinforcements& reinforcements() { return Asset<Reinforcements>("Entities/Reinforcements"); }
    PlayerStageNumber& stageNumber() { return Asset<PlayerStageNumber>("Entities/PlayerStageNumber"); }
    UnitPool& pool() { return *engine::FindFirst<UnitPool>(); }
    // An object of the running battle's stage by its path under the stage ("Units/Sentry").
    engine::SceneObject& StageObject(const char* path) {
        engine::Transform* found = battle().Stage()->transform().Find(path);
        if (!found)
            throw std::logic_error(std::string("no stage object ") + path);
        return found->sceneObject();
    }

    std::vector<BattleResults> results;  // every battle finish heard, in order

private:
    std::vector<engine::Component*> UnitControllers() {
        std::vector<engine::Component*> found;
        for (engine::SceneObject* root : engine.world().RootObjects())
            for (auto* component : root->FindAllInChildren<engine::Component>(true))
                for (const std::string& name : kUnitControllers)
                    if (component->TypeName() == name)
                        found.push_back(component);
        return found;
    }
    void HeardFinish(engine::Object*, const std::any& result) {
        results.push_back(std::any_cast<BattleResults>(result));
    }
};

}  // namespace Project_Karvold::testing
