#include <gtest/gtest.h>

#include "game/combat/EnemyUnitsController.h"
#include "game/combat/PlayerUnitsController.h"
#include "game/combat/UnitProjectilesController.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/World.h"
#include "platform/ui/tween/AlphaTweener.h"
#include "platform/ui/widgets/WidgetTypes.h"
#include "tests/support/BattleHarness.h"
#include "tests/support/FieldSetter.h"
#include "ui/screens/BattleScreen.h"
#include "ui/screens/LobbyScreen.h"
#include "ui/screens/ScreenTypes.h"
#include "ui/screens/UIBattleController.h"

namespace Project_Karvold::UI {
namespace {

using testing_support::SetField;

// The battle flow over the test content's game scene, with a bare lobby and battle screen and a cover of 0.6 s: the
// battle starts 0.3 s after the play tap, its screen opens 0.18 s after that.
class UIBattleControllerTest : public Project_Karvold::testing::BattleHarness {
protected:
    void SetUp() override {
        BattleHarness::SetUp();
        toolkit::RegisterWidgetTypes(engine::TypeRegistry::Instance());
        RegisterScreenTypes(engine::TypeRegistry::Instance());
        engine::World& world = engine.world();
        auto& cover = world.CreateSceneObject("Cover").AddComponent<toolkit::AlphaTweener>();
        cover.SetDuration(0.6f);
        cover.SetEnabled(false);
        lobby = &Screen<LobbyScreen>("Lobby");
        battleScreen = &Screen<BattleScreen>("BattleScreen");
        battleScreen->sceneObject().SetActive(false);  // until it opens
        players = engine::FindFirst<PlayerUnitsController>();
        enemies = FindInScene<EnemyUnitsController>();
        ASSERT_NE(players, nullptr);
        ASSERT_NE(enemies, nullptr);

        engine::SceneObject& holder = world.CreateSceneObject("Flow");
        holder.SetActive(false);
        flow = &holder.AddComponent<UIBattleController>();
        SetField(*flow, "_lobbyScreen", engine::Ref<LobbyScreen>(lobby));
        SetField(*flow, "_battleScreen", engine::Ref<BattleScreen>(battleScreen));
        SetField(*flow, "_battleView", engine::Ref<engine::SceneObject>(&world.CreateSceneObject("BattleView")));
        SetField(*flow, "_screenTransition", engine::Ref<toolkit::AlphaTweener>(&cover));
        SetField(*flow, "_playerUnitsController", engine::Ref<PlayerUnitsController>(players));
        SetField(*flow, "_enemyUnitsController", engine::Ref<EnemyUnitsController>(enemies));
        holder.SetActive(true);
    }
    void TearDown() override {
        StopAndClear();
        BattleHarness::TearDown();
    }

    template <class T>
    T& Screen(const char* name) {
        engine::SceneObject& object = engine.world().CreateSceneObject(name);
        object.SetActive(false);
        T& screen = object.AddComponent<T>();
        object.SetActive(true);
        return screen;
    }
    // The scene's controllers start disabled, as the flow enables them.
    template <class T>
    T* FindInScene() {
        for (engine::SceneObject* root : engine.world().RootObjects())
            for (T* found : root->FindAllInChildren<T>(true))
                return found;
        return nullptr;
    }

    LobbyScreen* lobby = nullptr;
    BattleScreen* battleScreen = nullptr;
    PlayerUnitsController* players = nullptr;
    EnemyUnitsController* enemies = nullptr;
    UIBattleController* flow = nullptr;
};

// The spawner lays units down from the battle's first step, as a finger still down from the play tap does under the
// cover; those units must have their controller, or they stand unled for the rest of the battle and, alive, keep it
// from ever being lost.
TEST_F(UIBattleControllerTest, UnitControllersLeadFromTheStartSoAUnitLaidUnderTheCoverIsSentOff) {
    flow->Play();
    for (int frame = 0; frame < 50 && !BattleController::IsStarted(); ++frame)
        RunFrames(1);
    ASSERT_TRUE(BattleController::IsStarted());
    EXPECT_TRUE(players->IsEnabled()) << "in the frame the battle starts";
    EXPECT_TRUE(enemies->IsEnabled());

    spawner().Construct(&pool());
    Touch({{0, 0, -8}});
    ASSERT_EQ(spawner().Units().size(), 1u);
    EXPECT_EQ(players->Groups().size(), 1u) << "the unit joined a group";
    EXPECT_EQ(spawner().Units()[0]->Current(), UnitStates::Walk) << "and was sent off";
    EXPECT_FALSE(battleScreen->sceneObject().IsActiveSelf()) << "all before the battle screen opened";
}

}  // namespace
}  // namespace Project_Karvold::UI
